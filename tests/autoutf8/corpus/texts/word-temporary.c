int tmp; // 一時
