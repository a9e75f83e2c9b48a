#!/bin/sh
# Draws the window's pictures with ImageMagick: light page backgrounds (JPEG), tab icons,
# pictograms, button glyphs and the frames of the waiting animation (PNG).
set -e
cd "$(dirname "$0")"
mkdir -p backgrounds icons pictograms glyphs wait

# Page backgrounds: a soft diagonal gradient with a faint wave, low contrast under controls.
background() {  # name top-colour bottom-colour wave-colour
  convert -size 562x320 gradient:"$2"-"$3" -rotate 0 \
    \( -size 562x320 xc:none -stroke "$4" -strokewidth 26 -fill none \
       -draw "bezier -40,250 160,150 360,330 620,200" \
       -draw "bezier -40,300 200,220 380,360 620,260" -blur 0x12 \) \
    -composite -quality 78 -strip "backgrounds/$1.jpg"
}
background start  '#f6f8fb' '#e3eaf2' '#d7e2ee80'
background call   '#f7f9f4' '#e4ecdc' '#d8e4cc80'
background events '#fbf8f3' '#efe6d8' '#e6d8c280'
background phone  '#f5f7fa' '#dfe6ef' '#d2dcea80'
background sms    '#f8f6fa' '#e8e1ef' '#ddd2e880'

# Tab icons, 40 x 40.
icon() { convert -size 40x40 xc:none "$@"; }
icon -fill none -stroke '#2e8b57' -strokewidth 4 -draw "arc 8,9 32,33 -50,230" \
     -draw "line 20,5 20,20" icons/start.png
icon -fill '#3a6ea5' -stroke '#23466b' -strokewidth 1 -draw "roundrectangle 9,4 31,36 4,4" \
     -fill '#e8f0fa' -stroke none -draw "rectangle 12,8 28,16" \
     -fill '#e8f0fa' -draw "circle 14,21 15.5,21" -draw "circle 20,21 21.5,21" \
     -draw "circle 26,21 27.5,21" -draw "circle 14,26 15.5,26" -draw "circle 20,26 21.5,26" \
     -draw "circle 26,26 27.5,26" -draw "circle 14,31 15.5,31" -draw "circle 20,31 21.5,31" \
     -draw "circle 26,31 27.5,31" icons/call.png
icon -fill '#f0a030' -stroke '#a86410' -strokewidth 1 \
     -draw "polygon 23,3 9,23 19,23 15,37 31,15 21,15 26,3" icons/events.png
icon -fill '#7a4f9a' -stroke '#4d2f63' -strokewidth 1 -draw "roundrectangle 8,4 32,36 2,2" \
     -fill '#f4eefa' -stroke none -draw "rectangle 13,7 30,33" \
     -stroke '#7a4f9a' -strokewidth 1 -draw "line 16,13 27,13" -draw "line 16,18 27,18" \
     -draw "line 16,23 27,23" -draw "line 16,28 24,28" icons/phone.png
icon -fill '#2f4f6f' -stroke '#1c3044' -strokewidth 1 -draw "roundrectangle 3,6 37,29 2,2" \
     -fill '#d8f0e0' -stroke none -draw "rectangle 6,9 34,26" \
     -fill none -stroke '#1e8c4a' -strokewidth 2 -draw "polyline 7,20 12,20 15,12 19,24 23,16 26,20 33,20" \
     -fill '#2f4f6f' -stroke none -draw "rectangle 17,29 23,33" -draw "rectangle 12,33 28,35" \
     icons/monitor.png
icon -fill '#f6f1e0' -stroke '#8a7440' -strokewidth 2 -draw "rectangle 5,10 35,30" \
     -fill none -draw "polyline 5,10 20,22 35,10" icons/sms.png

# Pictograms, 48 x 48, muted so that they stay in the background.
picto() { convert -size 48x48 xc:none "$@"; }
picto -fill '#c9a74a' -stroke '#8f7428' -strokewidth 1 -draw "polygon 10,4 32,4 40,12 40,44 10,44" \
      -fill '#e8d8a0' -stroke '#8f7428' -draw "roundrectangle 16,18 34,36 2,2" \
      -draw "line 25,18 25,36" -draw "line 16,27 34,27" pictograms/sim.png
picto -fill '#5d7f9e' -stroke '#3a556e' -strokewidth 1 -draw "roundrectangle 6,14 42,36 3,3" \
      -fill none -stroke '#3a556e' -strokewidth 2 -draw "line 34,14 38,3" \
      -fill '#9fe0a8' -stroke none -draw "circle 12,25 14,25" -fill '#e0e8f0' \
      -draw "rectangle 18,21 36,29" pictograms/modem.png
picto -fill '#e0b050' -stroke '#9a7020' -strokewidth 1 \
      -draw "path 'M 24,5 C 13,5 12,16 12,24 L 8,34 L 40,34 L 36,24 C 36,16 35,5 24,5 Z'" \
      -draw "circle 24,39 27,39" pictograms/bell.png
picto -fill '#8a6aa8' -stroke '#573f70' -strokewidth 1 -draw "roundrectangle 9,5 39,43 3,3" \
      -fill '#f4eefa' -stroke none -draw "rectangle 15,9 36,39" \
      -fill '#8a6aa8' -draw "circle 25,20 29,20" -draw "ellipse 25,33 8,5 180,360" \
      pictograms/book.png

# Button glyphs, 16 x 16.
convert -size 16x16 xc:none -fill '#e6b84a' -stroke '#8f6a18' -strokewidth 1 \
  -draw "polygon 1,4 6,4 7,6 14,6 14,14 1,14" -fill '#2e7d32' -stroke none \
  -draw "polygon 8,1 12,5 9.5,5 9.5,9 6.5,9 6.5,5 4,5" glyphs/load.png
convert -size 16x16 xc:none -fill '#3d5f8a' -stroke '#22364f' -strokewidth 1 \
  -draw "rectangle 1,1 14,14" -fill '#e8eef6' -stroke none -draw "rectangle 4,2 11,6" \
  -fill '#c8d2de' -draw "rectangle 4,9 11,14" glyphs/save.png

# Event toggles: a switch, on (green, knob right) and off (grey, knob left), 44 x 20.
convert -size 44x20 xc:none -fill '#3a9a4a' -stroke '#23662f' -strokewidth 1 \
  -draw "roundrectangle 1,1 42,18 9,9" -fill white -stroke '#23662f' -draw "circle 33,9.5 33,2" \
  -fill white -stroke none -font DejaVu-Sans-Bold -pointsize 9 -draw "text 6,14 'ON'" \
  glyphs/event-on.png
convert -size 44x20 xc:none -fill '#b8bcc2' -stroke '#6c7178' -strokewidth 1 \
  -draw "roundrectangle 1,1 42,18 9,9" -fill white -stroke '#6c7178' -draw "circle 10,9.5 10,2" \
  -fill '#40454c' -stroke none -font DejaVu-Sans-Bold -pointsize 9 -draw "text 20,14 'OFF'" \
  glyphs/event-off.png

# Waiting animation: eight dots on a circle, the bright one moving on each frame.
for f in 1 2 3 4 5 6 7 8; do
  args=""
  for d in 0 1 2 3 4 5 6 7; do
    age=$(( (f - 1 - d + 8) % 8 ))
    x=$(awk -v d=$d 'BEGIN{printf "%.1f", 12 + 8*sin(d*3.14159265/4)}')
    y=$(awk -v d=$d 'BEGIN{printf "%.1f", 12 - 8*cos(d*3.14159265/4)}')
    r=$(awk -v a=$age 'BEGIN{printf "%.1f", 2.8 - a*0.2}')
    shade=$(( 40 + age * 26 ))
    colour=$(printf '#%02x%02x%02x' $shade $((shade + 40 > 255 ? 255 : shade + 40)) $((shade + 110 > 255 ? 255 : shade + 110)))
    args="$args -fill '$colour' -draw 'circle $x,$y $(awk -v x=$x -v r=$r 'BEGIN{print x + r}'),$y'"
  done
  eval convert -size 24x24 xc:none $args "wait/wait$f.png"
done
