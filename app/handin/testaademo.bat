#!/bin/sh
# Checks a hand-in: fetches every file of the working folder's demo list back from the hand-in's
# address, compares it byte for byte, prints one line per file and writes a dated receipt with
# each file's SHA-256 into receipts/ of the working folder. Started by Plovane's "&Test demo".
# Ends with one summary line; the exit status tells the outcomes apart.
set -u
me=testaademo.bat
usage_text='usage: testaademo.bat USER DEMONR PLOVANE    check the hand-in at the address PLOVANE
       testaademo.bat USER PLOVANE           the same without a demo number
PLOVANE is the address of the hidden folder (such as http://host/users/USER/COURSE/PASSWD),
where a demo is read from its DEMOTXT/ folder; project work (a list without a numbered
title, such as "= HT") is read from the course folder that PLOVANE then names
(http://host/users/USER/COURSE/). Every listed file is fetched and compared, and a receipt
is written into receipts/ of the working folder.
Exit status: 0 every file is the same, 1 some files differ (others may be missing there),
3 some files are missing there and none differ, 4 the server could not be reached or would
not give a file (nothing after it was checked), 2 the words, the list or the receipt do not
work out.'
here=$(dirname -- "$0")
# shellcheck source=plovane-handin.sh
. "$here/plovane-handin.sh"

case ${1:-} in --help | -h) printf '%s\n' "$usage_text" && exit 0 ;; esac

case $# in
  3) user=$1 demonr=$2 address=$3 ;;
  2) user=$1 demonr='' address=$2
    case $address in
      *://*) ;;
      *) die 2 "\"Plovane\" is empty: fill in \"Plovane\" in the options (the address of your hand-in); nothing was checked" ;;
    esac ;;
  *) usage "$# words do not fit" ;;
esac
case $address in
  *://*) ;;
  *) usage "\"$address\" is no address: give the address of the hidden folder, not its name alone" ;;
esac
# Project work's address ends in "/": the course folder.
address=${address%/}

work=$(mktemp -d "${TMPDIR:-/tmp}/plovane-test.XXXXXX") || die 1 "can not make a temporary folder"
trap 'rm -rf -- "$work"' EXIT
trap 'exit 143' TERM INT HUP
read_list "$work"
# A demo is in its own folder below the address; project work is at the address itself.
demotxt=$("$plovane" --demo-text 2>/dev/null)
place=$address
[ -z "$demotxt" ] || place=$address/$demotxt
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
    local_folder=$www${path%/}
    [ -z "$demotxt" ] || local_folder=$local_folder/$demotxt
    ;;
esac

# The other addresses are fetched with curl: a file server is asked as the user unless the
# address names one (passwords from ~/.netrc), an SFTP server only once its key is known.
set --
fetch_base=$place
if [ -z "$local_folder" ]; then
  case $place in
    ftp://* | ftps://* | sftp://* | scp://*) fetch_base=$(with_user "$place" "$user") ;;
  esac
  check_known_host "$fetch_base" "$user" "nothing was checked" 4
  if key=$(ssh_key "$fetch_base"); then set -- --key "$key"; fi
fi

# Tells why the server gave no answer, as this run's last line, and stops: nothing else would
# get through either. No receipt is written for a check that did not happen.
unreachable() {
  printf '%s\n' "$1" | awk '{ print toupper(substr($0, 1, 1)) substr($0, 2) }'
  exit 4
}

differ=0
missing=0
total=0
: >"$work/results"
while IFS="$(printf '\t')" read -r name file; do
  total=$((total + 1))
  fetched=$work/fetched
  rm -f -- "$fetched"
  if [ ! -f "$file" ]; then
    result=missing note=" (not in the working folder either)"
  else
    note=
    if [ -n "$local_folder" ]; then
      [ -f "$local_folder/$name" ] && cp -- "$local_folder/$name" "$fetched" 2>/dev/null
    else
      status=$(curl --fail --silent --show-error --verbose --globoff --netrc-optional \
        --proto =http,https,ftp,ftps,sftp,scp,file -o "$fetched" -w '%{http_code}' \
        --connect-timeout "$curl_stall" --speed-limit 1 --speed-time "$curl_stall" "$@" \
        "$(url_encode address "$fetch_base")/$(url_encode path "$name")" 2>"$work/error")
      code=$?
      case $(curl_outcome "$code" "$status") in
        ok) ;;
        missing) rm -f -- "$fetched" ;;
        reach) unreachable "$(reach_failure "$fetch_base" "$code" "$work/error")" ;;
        *) unreachable "could not fetch $name from $(address_host "$place"): $(curl_reason "$code" "$work/error")" ;;
      esac
    fi
    if [ ! -f "$fetched" ]; then
      result=missing
    elif cmp -s -- "$file" "$fetched"; then
      result=same
    else
      result=differs
    fi
  fi
  case $result in
    differs) differ=$((differ + 1)) ;;
    missing) missing=$((missing + 1)) ;;
  esac
  sum=
  [ ! -f "$file" ] || sum=$(sha256sum <"$file" 2>/dev/null | cut -d' ' -f1)
  printf '%s: %s%s\n' "$result" "$file" "$note"
  printf '%s  %s  %s\n' "${sum:--}" "$result" "$file" >>"$work/results"
done <"$work/names"

# "1 of 4 files differs", "2 of 4 files differ".
of_total() {
  if [ "$1" -eq 1 ]; then printf '1 of %s files %s' "$total" "$2"; else printf '%s of %s files %s' "$1" "$total" "$3"; fi
}
if [ "$differ" -gt 0 ]; then
  summary=$(of_total "$differ" differs differ)
  [ "$missing" -eq 0 ] || summary="$summary, $missing missing there"
  outcome=1
elif [ "$missing" -gt 0 ]; then
  summary="$(of_total "$missing" "is missing there" "are missing there")"
  outcome=3
elif [ "$total" -eq 1 ]; then
  summary="The 1 file is the same"
  outcome=0
else
  summary="All $total files are the same"
  outcome=0
fi

mkdir -p receipts 2>"$work/error" || {
  printf '%s\n' "$summary"
  die 2 "can not make the folder receipts for the receipt: $(cat "$work/error")"
}
stamp=$(date '+%Y-%m-%d-%H%M%S')
receipt=receipts/handin-receipt-$stamp.txt
n=1
while [ -e "$receipt" ]; do
  n=$((n + 1))
  receipt=receipts/handin-receipt-$stamp-$n.txt
done
{
  printf 'Plovane hand-in receipt\n'
  printf 'Date: %s\n' "$(date '+%Y-%m-%d %H:%M:%S %z')"
  printf 'User: %s\nDemo: %s\nAddress: %s\n' "$user" "$demonr" "$place"
  [ -n "$local_folder" ] && printf 'Read from: %s\n' "$local_folder"
  printf '\n'
  cat "$work/results"
  printf '\nResult: %s\n' "$summary"
} >"$work/receipt"
# The receipt appears whole, under its final name only.
if ! { cp -- "$work/receipt" "receipts/.$stamp.tmp" && mv -f -- "receipts/.$stamp.tmp" "$receipt"; } 2>"$work/error"; then
  rm -f -- "receipts/.$stamp.tmp"
  printf '%s\n' "$summary"
  die 2 "can not write the receipt $receipt: $(cat "$work/error")"
fi
printf '%s: receipt %s\n' "$summary" "$receipt"
exit "$outcome"
