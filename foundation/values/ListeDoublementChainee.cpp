/*
 * Keeps a header and its nodes linked in both directions, with positions counted from 1 by walking
 * from the first node. Removal goes through DetacherNoeud, which first confirms membership with
 * ContientNoeud, so taking a node out can cost a walk of the list. InsererNoeud makes no such
 * check: its node must not already be linked.
 */
#include "foundation/values/ListeDoublementChainee.h"

namespace korvale {

TListeDoublementChainee* CreerListe() { return new TListeDoublementChainee(); }

void DetruireListe(TListeDoublementChainee*& liste) {
  if (!liste) return;
  // DetacherNoeud moves premier on to the next node, which is what ends this loop; n is deleted
  // only after it is unlinked.
  while (liste->premier) {
    TNoeud* n = liste->premier;
    DetacherNoeud(n, liste);
    delete n;
  }
  delete liste;
  liste = nullptr;
}

TNoeud* CreerNoeud() { return new TNoeud(); }

void DetruireNoeud(TNoeud* noeud, TListeDoublementChainee* liste) {
  if (!noeud) return;
  DetacherNoeud(noeud, liste);
  delete noeud;
}

bool ContientNoeud(const TNoeud* noeud, const TListeDoublementChainee* liste) {
  if (!noeud || !liste) return false;
  for (const TNoeud* n = liste->premier; n; n = n->suivant) {
    if (n == noeud) return true;
  }
  return false;
}

bool DetacherNoeud(TNoeud* noeud, TListeDoublementChainee* liste) {
  if (!ContientNoeud(noeud, liste)) return false;
  if (noeud->precedent) noeud->precedent->suivant = noeud->suivant;
  if (noeud->suivant) noeud->suivant->precedent = noeud->precedent;
  if (liste->premier == noeud) liste->premier = noeud->suivant;
  if (liste->dernier == noeud) liste->dernier = noeud->precedent;
  // Cleared so that the node, which lives on after ExtraireNoeud, no longer points into the list.
  noeud->suivant = nullptr;
  noeud->precedent = nullptr;
  return false;
}

void InsererNoeud(TNoeud* noeud, int32_t position, TListeDoublementChainee* liste) {
  if (!noeud || !liste) return;
  if (!liste->premier) {
    noeud->precedent = noeud->suivant = nullptr;
    liste->premier = liste->dernier = noeud;
    return;
  }
  if (position <= 1) {
    noeud->precedent = nullptr;
    noeud->suivant = liste->premier;
    liste->premier->precedent = noeud;
    liste->premier = noeud;
    return;
  }
  // position is at least 2 here, so a node that is found has a predecessor and avant->precedent
  // can be used below. In a list of 3, position 5 finds nothing and the node is appended.
  TNoeud* avant = NoeudALaPosition(position, liste);
  if (!avant) {
    noeud->suivant = nullptr;
    noeud->precedent = liste->dernier;
    liste->dernier->suivant = noeud;
    liste->dernier = noeud;
    return;
  }
  noeud->suivant = avant;
  noeud->precedent = avant->precedent;
  avant->precedent->suivant = noeud;
  avant->precedent = noeud;
}

TNoeud* ExtraireNoeud(int32_t position, TListeDoublementChainee* liste) {
  TNoeud* n = NoeudALaPosition(position, liste);
  if (n) DetacherNoeud(n, liste);
  return n;
}

int32_t PositionNoeud(const TNoeud* noeud, const TListeDoublementChainee* liste) {
  if (!noeud || !liste) return 0;
  int32_t p = 1;
  for (const TNoeud* n = liste->premier; n; n = n->suivant, ++p) {
    if (n == noeud) return p;
  }
  return 0;
}

TNoeud* NoeudALaPosition(int32_t position, const TListeDoublementChainee* liste) {
  if (!liste || position < 1) return nullptr;
  TNoeud* n = liste->premier;
  for (int32_t p = 1; n && p < position; ++p) n = n->suivant;
  return n;
}

int32_t NombreNoeuds(const TListeDoublementChainee* liste) {
  if (!liste) return 0;
  int32_t nombre = 0;
  for (const TNoeud* n = liste->premier; n; n = n->suivant) ++nombre;
  return nombre;
}

}  // namespace korvale
