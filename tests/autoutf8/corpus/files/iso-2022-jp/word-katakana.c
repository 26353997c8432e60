char buf[64]; // バッファ
