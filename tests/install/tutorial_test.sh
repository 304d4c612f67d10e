#!/usr/bin/env bash
# The tutorial PDF the build made: its section titles are text (so they can
# be found and copied) and its pictures are in it.
set -euo pipefail
pdf=$1
markdown=$2
[[ -s $pdf ]] || { echo "no tutorial at $pdf"; exit 1; }
# A long title may wrap: compare with all whitespace runs as one blank.
text=$(pdftotext "$pdf" - | tr -s ' \n\t\f' '    ')
status=0
while IFS= read -r title; do
  if ! grep -qF -- "$title" <<<"$text"; then
    echo "section title not in the PDF: $title"
    status=1
  fi
done < <(sed -n 's/^# //p' "$markdown")
expected=$(grep -c '^!\[' "$markdown")
images=$(pdfimages -list "$pdf" | tail -n +3 | grep -c ' image ' || true)
if ((images < expected)); then
  echo "the PDF has $images pictures, the text $expected"
  status=1
fi
exit $status
