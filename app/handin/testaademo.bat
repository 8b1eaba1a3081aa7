#!/bin/sh
# Checks a hand-in: fetches every file of the working folder's demo list back from the hidden
# folder's address, compares it byte for byte, prints one line per file and writes a dated
# receipt with each file's SHA-256 into the working folder. Started by Plovane's "&Test demo".
set -u
me=testaademo.bat
usage_text='usage: testaademo.bat USER DEMONR PLOVANE
PLOVANE is the address of the hidden folder (such as http://host/users/USER/COURSE/PASSWD).
An empty setting (user, Plovane) drops a word of the command: fill it in the options.'
here=$(dirname -- "$0")
# shellcheck source=plovane-handin.sh
. "$here/plovane-handin.sh"

[ $# -eq 3 ] || usage "$# words do not fit"
user=$1 demonr=$2 address=${3%/}
case $address in
  *://*) ;;
  *) usage "\"$3\" is no address: give the address of the hidden folder, not its name alone" ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/plovane-test.XXXXXX") || die 1 "can not make a temporary folder"
trap 'rm -rf -- "$work"' EXIT
read_list "$work"
demotxt=$("$plovane" --demo-text 2>/dev/null)
[ -n "$demotxt" ] || die 2 "the list has no numbered title (such as \"= Demo 1\"), so it has no demo folder"
web_names "$work"

# While the address still names a placeholder host (no administrator has set the real one),
# the hand-in went to the local web folder: the address's path below /users/USER/ (or
# /~USER/) is the path there.
scheme_rest=${address#*://}
host=${scheme_rest%%/*}
path=/${scheme_rest#*/}
[ "$path" = "/$scheme_rest" ] && path=/
host=${host##*@}
host=$(printf '%s' "${host%%:*}" | tr '[:upper:]' '[:lower:]')
local_folder=
case $host in
  example | example.com | example.net | example.org | *.example | *.example.com | *.example.net | \
    *.example.org | invalid | *.invalid | test | *.test)
    case $path in
      /users/*/*) path=/${path#/users/*/} ;;
      /~*/*) path=/${path#/~*/} ;;
    esac
    www=$(web_folder) || die 2 "no web folder: set PLOVANE_WWW_DIR or HOME"
    local_folder=$www${path%/}/$demotxt
    ;;
esac

stamp=$(date '+%Y-%m-%d-%H%M%S')
receipt=handin-receipt-$stamp.txt
n=1
while [ -e "$receipt" ]; do
  n=$((n + 1))
  receipt=handin-receipt-$stamp-$n.txt
done
{
  printf 'Plovane hand-in receipt\n'
  printf 'Date: %s\n' "$(date '+%Y-%m-%d %H:%M:%S %z')"
  printf 'User: %s\nDemo: %s\nAddress: %s/%s\n' "$user" "$demonr" "$address" "$demotxt"
  [ -n "$local_folder" ] && printf 'Read from: %s\n' "$local_folder"
  printf '\n'
} >"$work/receipt"

failed=0
total=0
while IFS="$(printf '\t')" read -r name file; do
  total=$((total + 1))
  fetched=$work/fetched
  rm -f -- "$fetched"
  if [ -n "$local_folder" ]; then
    [ -f "$local_folder/$name" ] && cp -- "$local_folder/$name" "$fetched" 2>/dev/null
  else
    curl --fail --silent --globoff --netrc-optional --proto =http,https,ftp,ftps,sftp,file -o "$fetched" \
      --connect-timeout "$curl_stall" --speed-limit 1 --speed-time "$curl_stall" \
      "$(url_encode address "$address")/$(url_encode path "$demotxt/$name")" 2>/dev/null
  fi
  if [ ! -f "$fetched" ] || [ ! -f "$file" ]; then
    result=missing
  elif cmp -s -- "$file" "$fetched"; then
    result=same
  else
    result=differs
  fi
  [ "$result" = same ] || failed=$((failed + 1))
  sum=$(sha256sum <"$file" 2>/dev/null | cut -d' ' -f1)
  printf '%s: %s\n' "$result" "$file"
  printf '%s  %s  %s\n' "${sum:--}" "$result" "$file" >>"$work/receipt"
done <"$work/names"

if [ "$failed" -eq 0 ]; then
  summary="all $total files are the same"
else
  summary="$failed of $total files differ or are missing"
fi
printf '\nResult: %s\n' "$summary" >>"$work/receipt"
# The receipt appears whole, under its final name only.
if ! { cp -- "$work/receipt" ".$receipt.tmp" && mv -f -- ".$receipt.tmp" "$receipt"; } 2>"$work/error"; then
  rm -f -- ".$receipt.tmp"
  printf '%s: %s\n' "$me" "$summary"
  die 1 "can not write the receipt $receipt: $(cat "$work/error")"
fi
printf '%s: %s; receipt %s\n' "$me" "$summary" "$receipt"
[ "$failed" -eq 0 ]
