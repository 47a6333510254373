#pragma once
// A screen of a given size for the offscreen platform, to be set before the
// application starts (its default screen, 800 x 600, is smaller than any
// administrator's).
void ecranvirtuel(int largeur, int hauteur);
