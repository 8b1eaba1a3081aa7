#!/bin/sh
# Hands in the demo list of the working folder and its answer files: a copy into the web
# folder, a preview in the browser, or an upload with curl. Started by Plovane's "Copy to
# &WWW" and "&Prev&iew" (with the options' default templates) in the working folder.
set -u
me=Plovane.bat
usage_text='usage: Plovane.bat COURSE DEMOTXT PASSWD                     copy into the web folder
       Plovane.bat i COURSE DEMOTXT PASSWD                   preview the list
       Plovane.bat f USER COURSE PLOVANE DEMOTXT PASSWD      upload to PLOVANE_UPLOAD_URL
An empty setting (course, user, Plovane, Passwd, or the demo of a list without one) drops
a word of the command: fill it in the options.'
here=$(dirname -- "$0")
# shellcheck source=plovane-handin.sh
. "$here/plovane-handin.sh"
umask 022

# Mode by word count first, so a course named "i" or "f" is never read as a mode, and a
# mode word whose count does not fit (a dropped empty word) is refused, never read as a course.
mode=
case $# in
  3) case $1 in i | f) usage "\"$1\" reads as a mode, but 3 words leave a word out" ;; esac
    mode=copy course=$1 demotxt=$2 passwd=$3 ;;
  4) [ "$1" = i ] || usage "4 words are a preview, which begins with \"i\""
    mode=preview course=$2 demotxt=$3 passwd=$4 ;;
  6) [ "$1" = f ] || usage "6 words are an upload, which begins with \"f\""
    mode=upload user=$2 course=$3 demotxt=$5 passwd=$6 ;;
  *) usage "$# words do not fit any mode" ;;
esac
check_word course "$course"
check_word "demo text" "$demotxt"
check_word "Passwd folder" "$passwd"

work=$(mktemp -d "${TMPDIR:-/tmp}/plovane-handin.XXXXXX") || die 1 "can not make a temporary folder"
trap 'rm -rf -- "$work"' EXIT
read_list "$work"

if [ "$mode" = preview ]; then
  page_folder=$(mktemp -d "${TMPDIR:-/tmp}/plovane-preview.XXXXXX") || die 1 "can not make a temporary folder"
  page=$page_folder/preview.html
  "$plovane" --html >"$page" 2>"$work/error" || { cat "$work/error" >&2; die 2 "no preview made"; }
  command -v xdg-open >/dev/null 2>&1 || die 1 "xdg-open is not installed; the preview is $page"
  xdg-open "$page" || die 1 "xdg-open could not open $page"
  printf '%s: the preview of %s is %s\n' "$me" "$course/$demotxt" "$page"
  exit 0
fi

refuse_missing "$work"
web_names "$work"
count=$(wc -l <"$work/names")

if [ "$mode" = copy ]; then
  www=$(web_folder) || die 2 "no web folder: set PLOVANE_WWW_DIR or HOME"
  dest=$www/$course/$passwd/$demotxt
  mkdir -p -- "$www" 2>"$work/error" || die 1 "can not make the web folder $www: $(cat "$work/error")"
  # The course folder can be passed through but not listed, so the Passwd folder in it stays
  # hidden; the folders below it are readable by the web server.
  if [ ! -d "$www/$course" ]; then
    mkdir -m 711 -- "$www/$course" 2>"$work/error" || die 1 "can not make $www/$course: $(cat "$work/error")"
  fi
  mkdir -p -- "$dest" 2>"$work/error" || die 1 "can not make $dest: $(cat "$work/error")"
  # A link inside DEMOTXT/ would lead a copy out of it.
  link=$(find "$dest" -type l | head -n 1)
  [ -z "$link" ] || die 1 "$link is a link; nothing is written through links, nothing was handed in"
  while IFS="$(printf '\t')" read -r name file; do
    [ ! -d "$dest/$name" ] || die 1 "$dest/$name is a folder, not a file; nothing was handed in"
  done <"$work/names"
  while IFS="$(printf '\t')" read -r name file; do
    target=$dest/$name
    folder=$(dirname -- "$target")
    temporary=$folder/.$(basename -- "$target").plovane-$$
    if ! { mkdir -p -- "$folder" && cp -- "$file" "$temporary" && chmod 644 -- "$temporary" &&
      mv -f -- "$temporary" "$target"; } 2>"$work/error"; then
      rm -f -- "$temporary"
      die 1 "can not copy $file to $target: $(cat "$work/error")"
    fi
  done <"$work/names"
  printf '%s: copied %s files to %s\n' "$me" "$count" "$dest"
  exit 0
fi

# Upload: curl makes the folders for ftp and sftp; for a file:// address they are made here.
base=${PLOVANE_UPLOAD_URL:-}
[ -n "$base" ] || die 2 "no upload address: set PLOVANE_UPLOAD_URL (for example sftp://host/~/public_html)"
base=${base%/}
case $base in
  file://*)
    local_base=${base#file://}
    local_base=${local_base#localhost}
    case $local_base in /*) ;; *) die 2 "the upload address $base names no folder" ;; esac
    ;;
  *://*)
    local_base=
    # The user goes into the address unless it names one; passwords come from ~/.netrc.
    scheme=${base%%://*}
    rest=${base#*://}
    case ${rest%%/*} in *@*) ;; *) base=$scheme://$(url_encode part "$user")@$rest ;; esac
    ;;
  *) die 2 "the upload address $base is no address (for example sftp://host/~/public_html)" ;;
esac
remote=$course/$passwd/$demotxt
while IFS="$(printf '\t')" read -r name file; do
  if [ -n "$local_base" ]; then
    folder=$(dirname -- "$local_base/$remote/$name")
    mkdir -p -- "$folder" 2>"$work/error" || die 1 "can not make $folder: $(cat "$work/error")"
  fi
  curl --fail --silent --show-error --globoff --ftp-create-dirs --netrc-optional --proto =ftp,ftps,sftp,file \
    --connect-timeout "$curl_stall" --speed-limit 1 --speed-time "$curl_stall" \
    -T "$file" "$base/$(url_encode path "$remote/$name")" 2>"$work/error" ||
    die 1 "can not upload $file: $(cat "$work/error")"
done <"$work/names"
printf '%s: uploaded %s files to %s\n' "$me" "$count" "${PLOVANE_UPLOAD_URL%/}/$remote"
