// 接続が切れたら最初からやり直す
void Reconnect();
