/*
 * Declares tables of words, where a table's name serves as a type, as in
 * IsLineBorderStyle(BorderStyle). Within a table the words stand in the order of their character
 * codes, so digits and capitals come before small letters, and a new word has to go into its place
 * in that order. A word that is a C++ keyword carries a trailing underscore, as auto_ and inline_
 * do. Transitional and strict spellings stand side by side, such as left and start, so code that
 * handles one has to consider the other.
 */
#pragma once

#include "frame/sorted_table.h"

// The enumerated attribute values of WordprocessingML that several handlers or writers share. A table with one user is
// declared beside that user.

// clang-format off
ZQ_WORD_TABLE(ThemeColorName,
    accent1, accent2, accent3, accent4, accent5, accent6, background1, background2, dark1, dark2, followedHyperlink,
    hyperlink, light1, light2, none, text1, text2);
ZQ_WORD_TABLE(Justification,
    both, center, distribute, end, highKashida, left, lowKashida, mediumKashida, numTab, right, start, thaiDistribute);
// The rule sets the unit of the line value beside it: with auto_ that counts 240ths of a line, so
// 360 is one and a half lines; with atLeast and exact it is in twips, so 360 is 18 points.
ZQ_WORD_TABLE(LineRule, atLeast, auto_, exact);
ZQ_WORD_TABLE(HeightRule, atLeast, auto_, exact);
// Two spellings of the same directions: tb, rl and lr are the strict forms of lrTb, tbRl and btLr,
// and the forms ending in V pair up likewise.
ZQ_WORD_TABLE(TextDirection, btLr, lr, lrTb, lrTbV, lrV, rl, rlV, tb, tbLrV, tbRl, tbRlV, tbV);
ZQ_WORD_TABLE(TextAlignment, auto_, baseline, bottom, center, top);
ZQ_WORD_TABLE(TightWrap, allLines, firstAndLastLine, firstLineOnly, lastLineOnly, none);
// clear is not an alignment: it removes a tab stop that would otherwise be inherited.
ZQ_WORD_TABLE(TabAlignment, bar, center, clear, decimal, end, left, num, right, start);
ZQ_WORD_TABLE(DropCap, drop, margin, none);
ZQ_WORD_TABLE(FrameAnchor, margin, page, text);
ZQ_WORD_TABLE(FrameWrap, around, auto_, none, notBeside, through, tight);
ZQ_WORD_TABLE(FrameXAlign, center, inside, left, outside, right);
ZQ_WORD_TABLE(FrameYAlign, bottom, center, inline_, inside, outside, top);
// dxa counts twips and pct fiftieths of a percent, so 2500 means 125 points with the one and half
// of the reference width with the other.
ZQ_WORD_TABLE(WidthType, auto_, dxa, nil, pct);
ZQ_WORD_TABLE(TableLayout, autofit, fixed);
ZQ_WORD_TABLE(CellAlignment, both, bottom, center, top);
// A vertical merge element without a value means continue_, so a missing attribute is not the same
// as no merge.
ZQ_WORD_TABLE(MergeKind, continue_, restart);
ZQ_WORD_TABLE(TableJustification, center, end, left, right, start);
ZQ_WORD_TABLE(TableStylePart,
    band1Horz, band1Vert, band2Horz, band2Vert, firstCol, firstRow, lastCol, lastRow, neCell, nwCell, seCell, swCell,
    wholeTable);
ZQ_WORD_TABLE(StyleType, character, numbering, paragraph, table);
ZQ_WORD_TABLE(FontHint, cs, default_, eastAsia);
ZQ_WORD_TABLE(ThemeFont,
    majorAscii, majorBidi, majorEastAsia, majorHAnsi, minorAscii, minorBidi, minorEastAsia, minorHAnsi);
ZQ_WORD_TABLE(Underline,
    dash, dashDotDotHeavy, dashDotHeavy, dashLong, dashLongHeavy, dashedHeavy, dotDash, dotDotDash, dotted, dottedHeavy,
    double_, none, single, thick, wave, wavyDouble, wavyHeavy, words);
ZQ_WORD_TABLE(VerticalAlignment, baseline, subscript, superscript);
ZQ_WORD_TABLE(BreakKind, column, page, textWrapping);
// In a document the order is begin, separate, end, with the instruction before separate and the
// result after it, so the order here says nothing about position.
ZQ_WORD_TABLE(FieldCharKind, begin, end, separate);
ZQ_WORD_TABLE(PageOrientation, landscape, portrait);
ZQ_WORD_TABLE(HeaderFooterKind, default_, even, first);
ZQ_WORD_TABLE(SectionType, continuous, evenPage, nextColumn, nextPage, oddPage);
ZQ_WORD_TABLE(PageBorderDisplay, allPages, firstPage, notFirstPage);
ZQ_WORD_TABLE(PageBorderOffset, page, text);
ZQ_WORD_TABLE(SdtLock, contentLocked, sdtContentLocked, sdtLocked, unlocked);

// Sorted as text, not by number, so pct5 stands between pct45 and pct50. Some names drop a half:
// pct12, pct37, pct62 and pct87 mean 12.5, 37.5, 62.5 and 87.5 percent.
ZQ_WORD_TABLE(ShadingPattern,
    clear, diagCross, diagStripe, horzCross, horzStripe, nil, pct10, pct12, pct15, pct20, pct25, pct30, pct35, pct37,
    pct40, pct45, pct5, pct50, pct55, pct60, pct62, pct65, pct70, pct75, pct80, pct85, pct87, pct90, pct95,
    reverseDiagStripe, solid, thinDiagCross, thinDiagStripe, thinHorzCross, thinHorzStripe, thinReverseDiagStripe,
    thinVertStripe, vertStripe);

ZQ_WORD_TABLE(NumberFormat,
    aiueo, aiueoFullWidth, arabicAbjad, arabicAlpha, bahtText, bullet, cardinalText, chicago, chineseCounting,
    chineseCountingThousand, chineseLegalSimplified, chosung, custom, decimal, decimalEnclosedCircle,
    decimalEnclosedCircleChinese, decimalEnclosedFullstop, decimalEnclosedParen, decimalFullWidth, decimalFullWidth2,
    decimalHalfWidth, decimalZero, dollarText, ganada, hebrew1, hebrew2, hex, hindiConsonants, hindiCounting,
    hindiNumbers, hindiVowels, ideographDigital, ideographEnclosedCircle, ideographLegalTraditional,
    ideographTraditional, ideographZodiac, ideographZodiacTraditional, iroha, irohaFullWidth, japaneseCounting,
    japaneseDigitalTenThousand, japaneseLegal, koreanCounting, koreanDigital, koreanDigital2, koreanLegal, lowerLetter,
    lowerRoman, none, numberInDash, ordinal, ordinalText, russianLower, russianUpper, taiwaneseCounting,
    taiwaneseCountingThousand, taiwaneseDigital, thaiCounting, thaiLetters, thaiNumbers, upperLetter, upperRoman,
    vietnameseCounting);

// Line styles and the art borders of pages share this table, and the unit of the size depends on
// which it is: 8 is one point for a line but 8 points for page art. double_ sorts as the word
// without its underscore, hence before doubleD.
ZQ_WORD_TABLE(BorderStyle,
    apples, archedScallops, babyPacifier, babyRattle, balloons3Colors, balloonsHotAir, basicBlackDashes, basicBlackDots,
    basicBlackSquares, basicThinLines, basicWhiteDashes, basicWhiteDots, basicWhiteSquares, basicWideInline,
    basicWideMidline, basicWideOutline, bats, birds, birdsFlight, cabins, cakeSlice, candyCorn, celticKnotwork,
    certificateBanner, chainLink, champagneBottle, checkedBarBlack, checkedBarColor, checkered, christmasTree,
    circlesLines, circlesRectangles, classicalWave, clocks, compass, confetti, confettiGrays, confettiOutline,
    confettiStreamers, confettiWhite, cornerTriangles, couponCutoutDashes, couponCutoutDots, crazyMaze,
    creaturesButterfly, creaturesFish, creaturesInsects, creaturesLadyBug, crossStitch, cup, custom, dashDotStroked,
    dashSmallGap, dashed, decoArch, decoArchColor, decoBlocks, diamondsGray, dotDash, dotDotDash, dotted, double_,
    doubleD, doubleDiamonds, doubleWave, earth1, earth2, earth3, eclipsingSquares1, eclipsingSquares2, eggsBlack, fans,
    film, firecrackers, flowersBlockPrint, flowersDaisies, flowersModern1, flowersModern2, flowersPansy, flowersRedRose,
    flowersRoses, flowersTeacup, flowersTiny, gems, gingerbreadMan, gradient, handmade1, handmade2, heartBalloon,
    heartGray, hearts, heebieJeebies, holly, houseFunky, hypnotic, iceCreamCones, inset, lightBulb, lightning1,
    lightning2, mapPins, mapleLeaf, mapleMuffins, marquee, marqueeToothed, moons, mosaic, musicNotes, nil, none,
    northwest, outset, ovals, packages, palmsBlack, palmsColor, paperClips, papyrus, partyFavor, partyGlass, pencils,
    people, peopleHats, peopleWaving, poinsettias, postageStamp, pumpkin1, pushPinNote1, pushPinNote2, pyramids,
    pyramidsAbove, quadrants, rings, safari, sawtooth, sawtoothGray, scaredCat, seattle, shadowedSquares, shapes1,
    shapes2, sharksTeeth, shorebirdTracks, single, skyrocket, snowflakeFancy, snowflakes, sombrero, southwest, stars,
    stars3d, starsBlack, starsShadowed, starsTop, sun, swirligig, thick, thickThinLargeGap, thickThinMediumGap,
    thickThinSmallGap, thinThickLargeGap, thinThickMediumGap, thinThickSmallGap, thinThickThinLargeGap,
    thinThickThinMediumGap, thinThickThinSmallGap, threeDEmboss, threeDEngrave, tornPaper, tornPaperBlack, trees,
    triangle1, triangle2, triangleCircle1, triangleCircle2, triangleParty, triangles, tribal1, tribal2, tribal3,
    tribal4, tribal5, tribal6, triple, twistedLines1, twistedLines2, vine, wave, waveline, weavingAngles, weavingBraid,
    weavingRibbon, weavingStrips, whiteFlowers, woodwork, xIllusions, zanyTriangles, zigZag, zigZagStitch);
// clang-format on
