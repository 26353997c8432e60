    return 0; // 終了
}
