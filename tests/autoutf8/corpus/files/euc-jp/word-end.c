    return 0; // ½ªÎ»
}
