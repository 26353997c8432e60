int retry_limit = 3; /* Äs‚Ì‰ñ” */
