void init(void) { /* 初期化 */ }
