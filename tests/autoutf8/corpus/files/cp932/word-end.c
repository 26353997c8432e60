    return 0; // I—¹
}
