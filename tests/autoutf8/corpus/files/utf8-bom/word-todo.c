// TODO: 要確認
