#!/bin/sh
# Hands in the demo list of the working folder and its answer files: a copy into the web
# folder, a preview in the browser, or an upload with curl. Started by Plovane's "Copy to
# &WWW" and "&Prev&iew" (with the options' default templates) in the working folder. Every
# run ends with one summary line: what was handed in, or why nothing (or not all) was.
set -u
me=Plovane.bat
usage_text='usage: Plovane.bat COURSE DEMOTXT PASSWD                     copy a demo into the web folder
       Plovane.bat COURSE                                     copy project work (HT)
       Plovane.bat i COURSE DEMOTXT PASSWD                   preview a demo'"'"'s list
       Plovane.bat i COURSE                                   preview project work
       Plovane.bat f USER COURSE PLOVANE DEMOTXT PASSWD      upload a demo to PLOVANE_UPLOAD_URL
       Plovane.bat f USER COURSE PLOVANE                      upload project work
A demo goes to COURSE/PASSWD/DEMOTXT/ of the web folder, project work to COURSE/.
An empty setting drops a word of the command: fill it in the options. Listed files that
do not exist stop the hand-in before anything is copied; with PLOVANE_SKIP_MISSING=1 the
others are handed in and the missing ones named.
Exit status: 0 handed in, 1 nothing or not all handed in, 2 the words, the settings or
the list do not fit.'
here=$(dirname -- "$0")
# shellcheck source=plovane-handin.sh
. "$here/plovane-handin.sh"
umask 022

case ${1:-} in --help | -h) printf '%s\n' "$usage_text" && exit 0 ;; esac

# A setting left empty in the options, named as the options name it.
empty_setting() {
  die 2 "\"$1\" is empty: fill in \"$1\" in the options ($2); nothing was handed in"
}
passwd_help='the name of your hidden folder on the web server'

# Mode by word count first, so a course named "i" or "f" is never read as a mode, and a
# mode word whose count does not fit (a dropped empty word) is refused, never read as a course.
# Project work (HT) has neither DEMOTXT nor PASSWD, so its commands are two words shorter.
mode='' user='' demotxt='' passwd=''
case $# in
  1) case $1 in i | f) usage "\"$1\" reads as a mode, but 1 word leaves the course out" ;; esac
    mode=copy course=$1 ;;
  2) case $1 in
      i) mode=preview course=$2 ;;
      f) usage "\"f\" reads as an upload, but 2 words leave the course and \"Plovane\" out" ;;
      *) empty_setting Passwd "$passwd_help" ;;
    esac ;;
  3) case $1 in
      i) empty_setting Passwd "$passwd_help" ;;
      f) empty_setting Plovane "the address of your hand-in" ;;
    esac
    mode=copy course=$1 demotxt=$2 passwd=$3 ;;
  4) case $1 in
      i) mode=preview course=$2 demotxt=$3 passwd=$4 ;;
      f) mode=upload user=$2 course=$3 ;;
      *) usage "4 words are a preview (\"i\") or an upload of project work (\"f\"), but begin with \"$1\"" ;;
    esac ;;
  5) [ "$1" = f ] || usage "5 words do not fit any mode"
    case $4 in
      *://*) empty_setting Passwd "$passwd_help" ;;
      *) die 2 "\"Plovane\" or \"Passwd\" is empty: fill them in in the options; nothing was handed in" ;;
    esac ;;
  6) [ "$1" = f ] || usage "6 words are an upload, which begins with \"f\""
    mode=upload user=$2 course=$3 demotxt=$5 passwd=$6 ;;
  *) usage "$# words do not fit any mode" ;;
esac
check_word course "$course"
# Both are there for a demo, neither for project work.
if [ -n "$demotxt$passwd" ]; then
  check_word "demo text" "$demotxt"
  check_word "Passwd folder" "$passwd"
  place=$course/$passwd/$demotxt
  what=$course/$demotxt
else
  place=$course
  what=$course
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/plovane-handin.XXXXXX") || die 1 "can not make a temporary folder"
trap 'rm -rf -- "$work"' EXIT
# Stopped (Plovane's "Stop hand-in" ends the whole process group): the half-made copy goes,
# and the last line says how far the hand-in got.
count=0 done_count=0 temporary='' shown_place=$place
stopped() {
  [ -z "$temporary" ] || rm -f -- "$temporary"
  if [ "$done_count" -gt 0 ]; then
    printf 'Stopped: %s of %s handed in to %s\n' "$done_count" "$(files_count "$count")" "$shown_place"
  else
    printf 'Stopped: nothing was handed in\n'
  fi
  exit 143
}
trap stopped TERM INT HUP
read_list "$work"

if [ "$mode" = preview ]; then
  page_folder=$(mktemp -d "${TMPDIR:-/tmp}/plovane-preview.XXXXXX") || die 1 "can not make a temporary folder"
  page=$page_folder/preview.html
  "$plovane" --html >"$page" 2>"$work/error" || { cat "$work/error" >&2; die 2 "no preview made"; }
  command -v xdg-open >/dev/null 2>&1 || die 1 "xdg-open is not installed; the preview is $page"
  # xdg-open may stay as long as the browser it started: once it has run for a few seconds
  # without a complaint, the page is open.
  xdg-open "$page" </dev/null >"$page_folder/xdg-open.log" 2>&1 &
  opener=$!
  tries=0
  while kill -0 "$opener" 2>/dev/null && [ "$tries" -lt 25 ]; do
    sleep 0.2
    tries=$((tries + 1))
  done
  if ! kill -0 "$opener" 2>/dev/null; then
    wait "$opener" || die 1 "xdg-open could not open $page: $(tail -n 1 "$page_folder/xdg-open.log")"
  fi
  printf 'The preview of %s is open in the browser: %s\n' "$what" "$page"
  exit 0
fi

leave_out_missing "$work"
web_names "$work"
count=$(wc -l <"$work/names")

if [ "$mode" = copy ]; then
  www=$(web_folder) || die 2 "no web folder: set PLOVANE_WWW_DIR or HOME"
  dest=$www/$place
  shown_place=$(home_path "$dest")
  mkdir -p -- "$www" 2>"$work/error" || die 1 "can not make the web folder $www: $(cat "$work/error")"
  # The course folder can be passed through but not listed, so the Passwd folder in it stays
  # hidden; the folders below it are readable by the web server.
  if [ ! -d "$www/$course" ]; then
    mkdir -m 711 -- "$www/$course" 2>"$work/error" || die 1 "can not make $www/$course: $(cat "$work/error")"
  fi
  mkdir -p -- "$dest" 2>"$work/error" || die 1 "can not make $dest: $(cat "$work/error")"
  # Nothing is written through a link: it would lead the copy out of the hand-in's folder.
  while IFS="$(printf '\t')" read -r name file; do
    link=$(link_on_the_way "$dest" "$name") || die 1 "$link is a link; nothing is written through links, nothing was handed in"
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
    temporary=''
    done_count=$((done_count + 1))
  done <"$work/names"
  printf '%s copied to %s%s\n' "$(files_count "$count")" "$shown_place" "$(left_out_note "$work")"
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
    base=$(with_user "$base" "$user")
    ;;
  *) die 2 "the upload address $base is no address (for example sftp://host/~/public_html)" ;;
esac
check_known_host "$base" "$user" "nothing was uploaded"
# The command's own words are read: curl's options for the server take their place.
set --
if key=$(ssh_key "$base"); then set -- --key "$key"; fi
shown_place=${PLOVANE_UPLOAD_URL%/}/$place
while IFS="$(printf '\t')" read -r name file; do
  if [ -n "$local_base" ]; then
    folder=$(dirname -- "$local_base/$place/$name")
    mkdir -p -- "$folder" 2>"$work/error" || die 1 "can not make $folder: $(cat "$work/error")"
  fi
  code=0
  curl --fail --silent --show-error --verbose --globoff --ftp-create-dirs --netrc-optional \
    --proto =ftp,ftps,sftp,file --connect-timeout "$curl_stall" --speed-limit 1 --speed-time "$curl_stall" \
    "$@" -T "$file" "$base/$(url_encode path "$place/$name")" >/dev/null 2>"$work/error" || code=$?
  if [ "$code" -ne 0 ]; then
    done_part="nothing was uploaded"
    [ "$done_count" -eq 0 ] || done_part="$done_count of $(files_count "$count") uploaded before it"
    case $(curl_outcome "$code" "") in
      reach) die 1 "$(reach_failure "$base" "$code" "$work/error"); $done_part" ;;
      *) die 1 "can not upload $file: $(curl_reason "$code" "$work/error"); $done_part" ;;
    esac
  fi
  done_count=$((done_count + 1))
done <"$work/names"
printf '%s uploaded to %s%s\n' "$(files_count "$count")" "$shown_place" "$(left_out_note "$work")"
