#ifndef RING_BUFFER_H
#define RING_BUFFER_H

/**
 * @file ring-buffer.h
 * @brief 固定長のリングバッファ
 *
 * 割り込み処理から書き込み、メインループから読み出すことを想定している。
 * 書き込み側と読み出し側がそれぞれ一つだけなら、排他制御は要らない。
 */

#include <stddef.h>
#include <stdint.h>

/** バッファの大きさ。２のべき乗でなければならない。 */
#define RING_SIZE 256u

typedef struct {
    uint8_t data[RING_SIZE];
    volatile size_t head;   /**< 次に書き込む位置 */
    volatile size_t tail;   /**< 次に読み出す位置 */
} ring_buffer_t;

/** バッファを空にする。 */
void ring_init(ring_buffer_t *rb);

/**
 * 一バイト書き込む。
 * @retval 0  書き込んだ
 * @retval -1 バッファが満杯で書き込めなかった
 */
int ring_put(ring_buffer_t *rb, uint8_t byte);

/**
 * 一バイト読み出す。
 * @param[out] byte 読み出した値
 * @retval 0  読み出した
 * @retval -1 バッファが空だった
 */
int ring_get(ring_buffer_t *rb, uint8_t *byte);

/** 読み出せるバイト数を返す。 */
size_t ring_count(const ring_buffer_t *rb);

#endif /* RING_BUFFER_H */
