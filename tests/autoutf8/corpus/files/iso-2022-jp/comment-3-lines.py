def checksum(data):
    # 各バイトを足し合わせ、下位８ビットだけを返す。
    # 通信路の誤りを見つけるための簡単な検査で、
    # 暗号学的な強さはない。
    return sum(data) & 0xFF
