int retry_limit = 3; /* 再試行の回数 */
