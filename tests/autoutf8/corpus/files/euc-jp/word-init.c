void init(void) { /* ½é´ü²½ */ }
