// TODO: —vŠm”F
