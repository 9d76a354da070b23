#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the six award pictures of the about box. Run from this folder:
#   sh make-pictures.sh
# Needs ImageMagick 6 as /usr/bin/convert and the DejaVu fonts.
set -eu
C=/usr/bin/convert
SANS=DejaVu-Sans-Bold
SERIF=DejaVu-Serif-Bold

# A glider on a cell grid under a laurel-gold banner.
$C -size 153x100 gradient:'#1a237e'-'#3949ab' \
   -fill '#ffd54f' -draw 'rectangle 0,0 152,22' \
   -font $SERIF -pointsize 13 -fill '#1a237e' -gravity north -annotate +0+3 'Cell of the Year' \
   -stroke '#7986cb' -draw 'line 56,32 56,92' -draw 'line 68,32 68,92' -draw 'line 80,32 80,92' \
   -draw 'line 92,32 92,92' -draw 'line 44,44 104,44' -draw 'line 44,56 104,56' -draw 'line 44,68 104,68' \
   -draw 'line 44,80 104,80' -stroke none -fill '#ff5252' \
   -draw 'rectangle 58,34 66,42' -draw 'rectangle 70,46 78,54' \
   -draw 'rectangle 46,58 54,66' -draw 'rectangle 58,58 66,66' -draw 'rectangle 70,58 78,66' \
   -quality 90 award_title.jpg

# Four stars in a row.
$C -size 67x15 xc:white -fill '#f9a825' -stroke '#e65100' -strokewidth 0.6 \
   -draw 'polygon 8,1 10,6 15,6 11,9 12,14 8,11 4,14 5,9 1,6 6,6' \
   -draw 'polygon 25,1 27,6 32,6 28,9 29,14 25,11 21,14 22,9 18,6 23,6' \
   -draw 'polygon 42,1 44,6 49,6 45,9 46,14 42,11 38,14 39,9 35,6 40,6' \
   -draw 'polygon 59,1 61,6 66,6 62,9 63,14 59,11 55,14 56,9 52,6 57,6' \
   -quality 92 stars.jpg

# The seal of an imaginary software review: a round badge.
$C -size 66x60 xc:white -fill '#c62828' -draw 'circle 33,30 33,3' \
   -fill white -draw 'circle 33,30 33,9' -fill '#c62828' \
   -font $SANS -pointsize 11 -gravity center -annotate +0-6 'SOFT' -annotate +0+7 'PICK' \
   -quality 90 seal.jpg

# Its name plate.
$C -size 116x60 gradient:'#eceff1'-'#b0bec5' -fill '#263238' \
   -font $SERIF -pointsize 15 -gravity center -annotate +0-9 'Pixel Digest' \
   -font $SANS -pointsize 9 -fill '#c62828' -annotate +0+12 'EDITORS CHOICE' \
   -quality 90 digest.jpg

# Four ducklings in a row.
$C -size 130x30 xc:'#e3f2fd' -fill '#64b5f6' -draw 'rectangle 0,24 129,29' \
   -fill '#fdd835' \
   -draw 'ellipse 16,19 10,7 0,360' -draw 'circle 24,10 24,4' \
   -draw 'ellipse 46,19 10,7 0,360' -draw 'circle 54,10 54,4' \
   -draw 'ellipse 76,19 10,7 0,360' -draw 'circle 84,10 84,4' \
   -draw 'ellipse 106,19 10,7 0,360' -draw 'circle 114,10 114,4' \
   -fill '#ef6c00' -draw 'polygon 29,9 34,11 29,12' -draw 'polygon 59,9 64,11 59,12' \
   -draw 'polygon 89,9 94,11 89,12' -draw 'polygon 119,9 124,11 119,12' \
   -quality 92 ducklings.jpg

# The pond that hands out ducklings.
$C -size 125x60 gradient:'#00695c'-'#4db6ac' -fill white \
   -font $SERIF -pointsize 16 -gravity center -annotate +0-8 'Duck Pond' \
   -font $SANS -pointsize 9 -fill '#fff59d' -annotate +0+13 'FREEWARE RATINGS' \
   -quality 90 pond.jpg
