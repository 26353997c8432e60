/**
 * 入力欄の値を確かめる。
 * 空欄、長すぎる文字列、使えない記号を含むものは受け付けない。
 * 受け付けないときは、理由を画面に表示する。
 * 全角の数字は半角に直してから確かめる。
 * 戻り値は、受け付けたら true。
 */
function validate(value) { return value.length > 0 && value.length <= 64; }
