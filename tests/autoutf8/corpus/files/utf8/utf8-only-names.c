/*
 * 作者: José Müller, Søren Ødegård
 * 東京での打ち合わせ ☕ のあとに書いた。
 */
int main(void) { return 0; }
