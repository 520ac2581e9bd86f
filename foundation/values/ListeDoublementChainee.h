#pragma once
// A doubly linked list of nodes addressed by 1-based positions, kept as plain operations on a
// list header and nodes (the named-column lists keep their declared and shown column orders
// with it, one column number per node).
//
// Invariants: the first node has no previous node, the last no next node; following the next
// links from the first node reaches every node once and ends at the last node.
// Ownership: the caller creates and frees nodes and lists with the routines below; a node's value
// belongs to the caller. Thread-safety: none.

#include <cstdint>

namespace korvale {

struct TNoeud {
  uint32_t valeur = 0;
  TNoeud* suivant = nullptr;
  TNoeud* precedent = nullptr;
};

struct TListeDoublementChainee {
  TNoeud* premier = nullptr;
  TNoeud* dernier = nullptr;
};

TListeDoublementChainee* CreerListe();
void DetruireListe(TListeDoublementChainee*& liste);  // frees every node, then the header
TNoeud* CreerNoeud();
void DetruireNoeud(TNoeud* noeud, TListeDoublementChainee* liste);  // unlinks when in the list
bool ContientNoeud(const TNoeud* noeud, const TListeDoublementChainee* liste);
bool DetacherNoeud(TNoeud* noeud, TListeDoublementChainee* liste);  // always false
// Position 1 or an empty list: the node becomes first. Else before the node at that position,
// or after the last node when the list is shorter.
void InsererNoeud(TNoeud* noeud, int32_t position, TListeDoublementChainee* liste);
TNoeud* ExtraireNoeud(int32_t position, TListeDoublementChainee* liste);  // unlinked, not freed
int32_t PositionNoeud(const TNoeud* noeud, const TListeDoublementChainee* liste);  // 0 = absent
TNoeud* NoeudALaPosition(int32_t position, const TListeDoublementChainee* liste);
int32_t NombreNoeuds(const TListeDoublementChainee* liste);

}  // namespace korvale
