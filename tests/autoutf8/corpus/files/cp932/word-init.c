void init(void) { /* ‰Šú‰» */ }
