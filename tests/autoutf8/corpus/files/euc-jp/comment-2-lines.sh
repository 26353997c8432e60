#!/bin/sh
# 毎晩三時に実行する。
# バックアップが終わったら管理者にメールで知らせる。
tar czf /backup/home.tgz /home && mail -s done admin < /dev/null
