/*
 * Stores the layout of the web spaces as a table of named nodes and rebuilds its default content.
 * Lookups and setters share the table's current node: a caller makes a node current, then reads or
 * changes it. Client requests and the build go through the same setters, with a flag telling a
 * user's change from the build's. The build writes the tab definitions first, then the spaces,
 * whose tabs refer to those definitions by ident. It notes the nodes it meets and at the end
 * deletes those neither met nor marked as created by a client.
 */
#include "web/tables/KorNoeudPublication.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorCours.h"
#include "foundation/system/ConversionsTexte.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// One list feeds the field table, so the names used as CNP::Ident, CNP::Parent and so on come from
// here. The leading Position and the padding byte of the record are left out on purpose: neither
// is a field of the node.
#define CHAMPS_NOEUD_PUBLICATION(X)                                                                            \
  X(Ident, champ::Valeur) X(Parent, champ::Valeur) X(Nom, champ::Texte) X(Index, champ::Valeur)                \
  X(Type, champ::Valeur) X(Texte, champ::Texte) X(TexteParDefaut, champ::Texte) X(TexteModifie, champ::Valeur) \
  X(Entier, champ::Valeur) X(EntierParDefaut, champ::Valeur) X(EntierModifie, champ::Valeur)                   \
  X(Octet, champ::Valeur) X(OctetParDefaut, champ::Valeur) X(OctetModifie, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampNoeudPublication, TArticleNoeudPublication, CHAMPS_NOEUD_PUBLICATION)
#undef CHAMPS_NOEUD_PUBLICATION

namespace {
namespace CNP = ChampNoeudPublication;
using TNoeud = TArticleNoeudPublication;

// Key numbers as the table counts them: 2 is the first entry of CLES_NOEUD and 3 the second.
// Reordering that array without changing these numbers would make the searches run on the wrong
// key.
constexpr int32_t CLE_NOM = 2, CLE_ENFANTS = 3;
// Each code serves twice: it selects the request in REQUETES_NOEUD and it labels the rewrite that
// the matching setter makes, whether a client or the build called it.
constexpr uint16_t OP_TEXTE = 0x0201, OP_INDEX = 0x0202, OP_OCTET = 0x0203, OP_ENTIER = 0x0204;

// A reference to whatever node is current at the time of the call. Code that wants to change a
// node copies it first and hands the copy to Reecrire.
TNoeud& Courant() { return ArticleDe<TNoeud>(TableNoeudPublication()); }

// The nodes clients created since the program started, per base (its number, kept in the base
// file, so a base loaded again keeps them): the build keeps them beside the nodes of the site.
std::set<uint32_t>& Marques() {
  // Indexing creates an empty set the first time a base is seen, so callers need no check. The set
  // depends on the current base, which must therefore be the one whose nodes are handled.
  static std::map<uint16_t, std::set<uint32_t>> marques;
  return marques[LireNumeroInfosBase(DonnerInfosBase(IndiceBaseCourante()))];
}

// 0x0100: the file record without its ident; only the parent, name, index, type, text, integer
// and byte are used.
inline constexpr TChampRequete LU_AJOUT_NOEUD[] = {lu::Entier,    lu::Texte(30),    lu::Bourrage(1), lu::Entier,
                                                   lu::Octet,     lu::Texte(80),    lu::Bourrage(82), lu::Entier,
                                                   lu::Bourrage(5), lu::Octet,      lu::Bourrage(2)};
// The numbers are positions in LU_AJOUT_NOEUD, where padding counts too: 0 parent, 1 name, 3
// index, 4 type, 5 text, 7 integer, 9 byte. The 82 bytes skipped after the text are the default
// text (81) and its flag (1), so a client cannot send defaults or flags of its own.
bool AjouterNoeudRecu(TContexteRequete& r) {
  if (!AjouterNoeudPublication(r.U32(0), r.Texte(1), r.U32(3), r.U8(9), r.I32(7), r.Texte(5), r.U8(4))) return false;
  // Must follow a successful creation, which leaves the new node current; without this mark the
  // next build would delete the node as foreign to the site.
  Marques().insert(Courant().Ident);
  return true;
}

// The value requests pass true for the user flag, so the defaults stay and later builds leave the
// value alone. The index request has no such flag, and deleting a list of nodes is refused
// outright.
inline constexpr TRequeteTable REQUETES_NOEUD[] = {
    {OP_CREER, LU_AJOUT_NOEUD, AjouterNoeudRecu},
    {OP_TEXTE, lu::UN_TEXTE_COMPTE,
     [](TContexteRequete& r) { return ModifierTexteNoeudPublicationCourant(r.Texte(0), true) || true; },
     TFormeRequete::Parametre},
    {OP_INDEX, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierIndexNoeudPublicationCourant(r.U32(0)) || true; },
     TFormeRequete::Parametre},
    {OP_OCTET, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierOctetNoeudPublicationCourant(r.U8(0), true) || true; },
     TFormeRequete::Parametre},
    {OP_ENTIER, lu::UN_ENTIER,
     [](TContexteRequete& r) { return ModifierEntierNoeudPublicationCourant(r.I32(0), true) || true; },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser},
};
// The places add up to 220 bytes: the 224 of the record in memory less its 4-byte Position, which
// is not saved. The padding byte after the name has to stay, or every later field would shift by
// one.
inline constexpr TPlaceFichier PLACES_NOEUD[] = {
    {CNP::Ident},        {CNP::Parent}, {CNP::Nom},           Bourrage(1),           {CNP::Index},
    {CNP::Type},         {CNP::Texte},  {CNP::TexteParDefaut}, {CNP::TexteModifie},  {CNP::Entier},
    {CNP::EntierParDefaut}, {CNP::EntierModifie}, {CNP::Octet}, {CNP::OctetParDefaut}, {CNP::OctetModifie}};
// Base files older than 8.0.0.4 carry no tree of this form: their records are not taken (the
// build fills the tree after the load).
bool IgnorerNoeudAncien(const uint8_t*, uint8_t*) {
  if (TNetXi* table = TableNoeudPublication().Table()) table->IgnorerArticleLu();
  return true;
}
// Fills the whole record with zeros; the 220 here has to equal the size declared for the older
// layout below.
bool EcrireNoeudAncien(const uint8_t*, uint8_t* fichier) {
  std::fill_n(fichier, 220, uint8_t{0});
  return true;
}
inline constexpr TDispositionFichier DISPOSITIONS_NOEUD[] = {
    {.Avant = {8, 0, 0, 4}, .Taille = 220, .Lire = IgnorerNoeudAncien, .Ecrire = EcrireNoeudAncien},
    {.Taille = 220, .Places = PLACES_NOEUD}};
// Names compare without case in these keys, which is why RechercherNoeud checks the exact name
// again. In the second key the integer comes before the index, so tabs of the same name sort by
// position: in space 1, kind 3 at position 1 comes before kind 2 at position 4.
inline constexpr TCleTable CLES_NOEUD[] = {
    {true,
     {KORVALE_SEGMENT(TNoeud, Parent, ComparerCardinaux), KORVALE_SEGMENT(TNoeud, Nom, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TNoeud, Index, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TNoeud, Parent, ComparerCardinaux), KORVALE_SEGMENT(TNoeud, Nom, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TNoeud, Entier, ComparerEntiers), KORVALE_SEGMENT(TNoeud, Index, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TNoeud, Parent, ComparerCardinaux)}}};
inline constexpr TDescriptionTable DESCRIPTION_NOEUD = {
    .Extension = ".PSI", .Code = 137, .Compteur = 138, .Famille = 0x90, .TailleMemoire = sizeof(TNoeud),
    .Champs = CNP::CHAMPS, .Dispositions = DISPOSITIONS_NOEUD, .Cles = CLES_NOEUD, .CreerParDefaut = CreerSitePublicationParDefaut,
    .Requetes = REQUETES_NOEUD, .FichierProfesseur = TFichierProfesseur::Passes};
// Checked while compiling, so a description that breaks the table's rules stops the build instead
// of failing at run time.
static_assert(EstDescriptionValide(DESCRIPTION_NOEUD));

// The current node rewritten with `a` under the code's brackets.
bool Reecrire(const TNoeud& a, uint16_t operation) { return TableNoeudPublication().ModifierArticle(OctetsArticle(a), operation, false); }

// The node of (parent, exact name, index) made current; false when none.
bool RechercherNoeud(uint32_t parent, std::string_view nom, uint32_t index) {
  // The name goes through the same short text as a stored one, and the final comparison uses that
  // cut form. A name longer than 30 characters therefore still finds the node it was saved under.
  TNoeud modele{};
  modele.Parent = parent;
  modele.Nom.Ecrire(nom);
  modele.Index = index;
  // The current node is read only once the key search has succeeded. When the exact name then
  // differs, the answer is false although the search has already moved the current node.
  return TableNoeudPublication().Rechercher(CLE_NOM, OctetsArticle(modele)) && Courant().Nom.Lire() == modele.Nom.Lire();
}

// The children of a node in the order of key (parent, name, integer, index).
std::vector<uint32_t> Enfants(uint32_t parent) { return NumerosParChamp(TableNoeudPublication(), CLE_ENFANTS, &TNoeud::Parent, parent); }
}  // namespace

void InitialiserNoeudsPublication() {
  EnregistrerTableDomaine(DESCRIPTION_NOEUD);
}

TTableDomaine& TableNoeudPublication() { return TableDomaineEnregistree(DESCRIPTION_NOEUD, InitialiserNoeudsPublication); }

bool AjouterNoeudPublication(uint32_t parent, std::string_view nom, uint32_t index, uint8_t octet, int32_t entier,
                             std::string_view texte, uint8_t type) {
  // Zero initialisation leaves the three user flags at 0, so a later build may refresh the values
  // of a node that belongs to the site.
  TNoeud a{};
  a.Parent = parent;
  a.Nom.Ecrire(nom);
  a.Index = index;
  a.Type = type;
  a.Texte.Ecrire(texte);
  // Copied from the stored text, not from the argument, so that value and default carry the same
  // cut at 80 characters and compare equal.
  a.TexteParDefaut = a.Texte;
  a.Entier = a.EntierParDefaut = entier;
  a.Octet = a.OctetParDefaut = octet;
  return TableNoeudPublication().Creer(OctetsArticle(a));
}

// The three setters: a value, its default and its user flag.
namespace {
// Chosen over the template below for short texts, so the texts themselves are compared, not the
// storage that holds them.
bool Egal(const TTexteCourt<80>& a, const TTexteCourt<80>& b) { return a.Lire() == b.Lire(); }
template <class V>
bool Egal(const V& a, const V& b) {
  return a == b;
}

// One body for the three kinds of value: the template arguments name the value, its default, its
// flag and the operation. With byte 1 and default 1, a user's 0 gives byte 0, default 1, flag 1;
// going back to 1 restores the byte but leaves the flag at 1, so the build still keeps away.
template <class V, V TNoeud::*VALEUR, V TNoeud::*DEFAUT, uint8_t TNoeud::*MODIFIE, uint16_t OPERATION>
bool ModifierValeurCourante(const V& valeur, bool utilisateur) {
  TTableDomaine& t = TableNoeudPublication();
  if (!t.Existe(t.NumeroCourant())) return false;
  TNoeud a = Courant();
  // A user's change counts as nothing when the value is the same, and then the flag is not set
  // either: confirming a value does not protect it from later builds. The build goes on when just
  // the default differs, to bring it up to date.
  if (Egal(a.*VALEUR, valeur) && (utilisateur || Egal(a.*DEFAUT, valeur))) return false;
  a.*VALEUR = valeur;
  if (!utilisateur) a.*DEFAUT = valeur;
  // A build's write clears the flag, so the build must check the flag before calling, as
  // TConstructionSite::Ecrire does.
  a.*MODIFIE = utilisateur ? 1 : 0;
  return Reecrire(a, OPERATION);
}
}  // namespace

bool ModifierTexteNoeudPublicationCourant(std::string_view texte, bool utilisateur) {
  TTexteCourt<80> t;
  // Cut to 80 characters before comparing; otherwise a longer text would differ from its stored
  // form each time and be written again for nothing.
  t.Ecrire(texte);
  return ModifierValeurCourante<TTexteCourt<80>, &TNoeud::Texte, &TNoeud::TexteParDefaut, &TNoeud::TexteModifie,
                                OP_TEXTE>(t, utilisateur);
}
bool ModifierEntierNoeudPublicationCourant(int32_t entier, bool utilisateur) {
  return ModifierValeurCourante<int32_t, &TNoeud::Entier, &TNoeud::EntierParDefaut, &TNoeud::EntierModifie, OP_ENTIER>(
      entier, utilisateur);
}
bool ModifierOctetNoeudPublicationCourant(uint8_t octet, bool utilisateur) {
  return ModifierValeurCourante<uint8_t, &TNoeud::Octet, &TNoeud::OctetParDefaut, &TNoeud::OctetModifie, OP_OCTET>(
      octet, utilisateur);
}
// The index has neither default nor flag, yet it is part of what the build searches by. A site
// node moved to an index the build does not write is no longer met: the next build creates another
// at the old index and deletes the moved one, unless a client created it.
bool ModifierIndexNoeudPublicationCourant(uint32_t index) {
  TTableDomaine& t = TableNoeudPublication();
  if (!t.Existe(t.NumeroCourant()) || Courant().Index == index) return false;
  TNoeud a = Courant();
  a.Index = index;
  return Reecrire(a, OP_INDEX);
}

bool SupprimerNoeudPublicationCourant() {
  // The mark goes first, while the current node still gives the ident; after the deletion it could
  // no longer be read from there.
  Marques().erase(Courant().Ident);
  return TableNoeudPublication().Supprimer();
}

uint32_t DonnerIdentNoeudPublication(uint32_t parent, std::string_view nom, uint32_t index) {
  TTableDomaine& t = TableNoeudPublication();
  // Keeps the caller's current node, which the searches below would otherwise move. The answer is
  // computed before this object is destroyed.
  TTableDomaine::TPosition position(t);
  if (nom.empty() && index == 0) return parent != 0 && t.RechercherParIdent(parent) ? parent : 0;
  // Value nodes do not count here: the "Libelle" of a tab has type VN_Cle, so asking for it
  // answers 0 even though it exists.
  return RechercherNoeud(parent, nom, index) && Courant().Type == VN_Aucune ? Courant().Ident : 0;
}

// An answer of 0 means either no such node or a node whose byte is 0; callers that must tell them
// apart need another lookup.
uint8_t DonnerOctetNoeudPublication(uint32_t parent, std::string_view nom, uint32_t index) {
  TTableDomaine& t = TableNoeudPublication();
  TTableDomaine::TPosition position(t);
  return RechercherNoeud(parent, nom, index) ? Courant().Octet : 0;
}

uint32_t ChercherNoeudPublication(const std::function<bool(uint32_t, int32_t)>& test, uint32_t parent,
                                  int32_t profondeur, const char* nom) {
  TTableDomaine& t = TableNoeudPublication();
  TTableDomaine::TPosition position(t);
  // The children are listed before any of them is visited, so the moves of the current node made
  // by `test` or by the recursion do not disturb the loop.
  for (uint32_t n : Enfants(parent)) {
    // A copy, because the ident and name are still needed after `test` may have made another node
    // current.
    const TNoeud enfant = CopieArticle<TNoeud>(t, n);
    // A value node is passed over together with whatever hangs below it.
    if (enfant.Type != VN_Aucune) continue;
    // The node itself is tried before its children, which gives the parent first order. A node of
    // another name skips the test but is still searched below.
    if ((nom == nullptr || enfant.Nom.Lire() == nom) && test(enfant.Ident, profondeur)) return enfant.Ident;
    if (const uint32_t trouve = ChercherNoeudPublication(test, enfant.Ident, profondeur + 1, nom)) return trouve;
  }
  return 0;
}

// In space 2, kind 16 is reached through "Espace" 2, "Onglet" 0 (the root of its tabs), "Onglet" 5
// and "Onglet" 16. The root is a candidate as well, so kind 0 answers the root.
uint32_t DonnerIdentOngletEspace(uint32_t espace, uint8_t genre) {
  const uint32_t racine = DonnerIdentNoeudPublication(0, "Espace", espace);
  if (racine == 0) return 0;
  TTableDomaine& t = TableNoeudPublication();
  return ChercherNoeudPublication(
      [&t, genre](uint32_t ident, int32_t) { return CopieArticle<TNoeud>(t, t.DonnerReference(ident)).Index == genre; },
      racine, 0, "Onglet");
}

// Looks at the tab's own byte alone; a published tab under an unpublished one still answers true.
bool EstOngletEspacePublie(uint32_t espace, uint8_t genre) {
  const uint32_t onglet = DonnerIdentOngletEspace(espace, genre);
  TTableDomaine& t = TableNoeudPublication();
  return onglet != 0 && CopieArticle<TNoeud>(t, t.DonnerReference(onglet)).Octet == 1;
}

// The tab has to be made current first, since the setter works on the current node. The answer is
// true when the byte was really rewritten: asking for the state the tab already has gives false,
// as does a missing tab.
bool PublierOngletEspace(bool publie, uint32_t espace, uint8_t genre) {
  const uint32_t onglet = DonnerIdentOngletEspace(espace, genre);
  TTableDomaine& t = TableNoeudPublication();
  TTableDomaine::TPosition position(t);
  return onglet != 0 && t.RechercherParIdent(onglet) && ModifierOctetNoeudPublicationCourant(publie ? 1 : 0, true);
}

// Eight characters hold "#", six digits and the final zero. Going through unsigned keeps the
// shifts well defined for a negative value, and the masks drop the top byte. 0xBADBFD gives
// "#FDDBBA".
std::string TexteCouleurNoeud(int32_t couleur) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "#%02X%02X%02X", unsigned(couleur) & 0xFF, (unsigned(couleur) >> 8) & 0xFF,
                (unsigned(couleur) >> 16) & 0xFF);
  return texte;
}

std::string TexteJoursNoeud(uint64_t jours) {
  std::string texte(52, '0');
  // Day i is bit i but character i - 1, and bit 0 is ignored. Monday to Friday, bits 1 to 5 or
  // 0x3E, gives five "1" followed by 47 "0".
  for (size_t i = 1; i <= 52; ++i)
    if ((jours >> i) & 1) texte[i - 1] = '1';
  return texte;
}

// ---------------------------------------------------------------- the default site

namespace {

// One build: what it met, and the tab definitions it made.
struct TConstructionSite {
  // Indexed by kind, holding the ident of each definition node; 0 stands for a kind not defined
  // yet.
  std::array<uint32_t, NOMBRE_GENRES_ONGLETS> OngletsDefinis{};
  std::vector<uint32_t> Profils;  // the teachers' rights profiles, by ident
  // Mutable so that the const writing methods can record what they meet. A node missing from this
  // set at the end of the build is deleted unless a client created it.
  mutable std::set<uint32_t> Rencontres;  // the nodes of the site

  // The node of (parent, name, index) with the build's values: created when missing (a node of
  // another type is replaced), else marked and its values no user changed refreshed. Answers
  // its ident.
  uint32_t Ecrire(uint32_t parent, std::string_view nom, uint32_t index, uint8_t octet, uint8_t type,
                  std::string_view texte, int32_t entier) const {
    TTableDomaine& t = TableNoeudPublication();
    TTableDomaine::TPosition position(t);
    // The type decides between refreshing and replacing, because the text of a node is written in
    // the form its type calls for.
    if (RechercherNoeud(parent, nom, index)) {
      if (Courant().Type == type) {
        Rencontres.insert(Courant().Ident);
        // Each value is judged by its own flag: a node whose byte a user changed still gets the
        // build's new text and integer. The lines below rely on the node staying current after
        // each setter.
        if (Courant().TexteModifie == 0) ModifierTexteNoeudPublicationCourant(texte, false);
        if (Courant().EntierModifie == 0) ModifierEntierNoeudPublicationCourant(entier, false);
        if (Courant().OctetModifie == 0) ModifierOctetNoeudPublicationCourant(octet, false);
        return Courant().Ident;
      }
      // Removed before the creation below, which uses the same parent, name and index.
      SupprimerNoeudPublicationCourant();
    }
    // 0 tells the caller that no node was made; nothing is recorded in that case.
    if (!AjouterNoeudPublication(parent, nom, index, octet, entier, texte, type)) return 0;
    Rencontres.insert(Courant().Ident);
    return Courant().Ident;
  }
  // Type VN_Aucune is what makes a node structural, and so visible to DonnerIdentNoeudPublication
  // and ChercherNoeudPublication. Note that the byte comes before the integer here.
  uint32_t Noeud(uint32_t parent, std::string_view nom, uint32_t index, uint8_t octet, int32_t entier = 0) const {
    return Ecrire(parent, nom, index, octet, VN_Aucune, "", entier);
  }
  // The truth value lives in the text; the byte is a separate value. "PublierAbsences", for
  // instance, is true with byte 0.
  void Booleen(uint32_t parent, std::string_view nom, uint32_t index, uint8_t octet, bool valeur) const {
    Ecrire(parent, nom, index, octet, VN_Booleen, BooleenVersTexte(valeur), 0);
  }
  // Stores the translation key itself, not the translated words.
  void Cle(uint32_t parent, std::string_view nom, uint8_t octet, const char* cle) const {
    Ecrire(parent, nom, 0, octet, VN_Cle, cle, 0);
  }
  void Chaine(uint32_t parent, std::string_view nom, uint32_t index, uint8_t octet, std::string_view texte) const {
    Ecrire(parent, nom, index, octet, VN_Texte, texte, 0);
  }

  void DefinirOnglet(uint32_t racine, uint8_t genre, const char* libelle, const char* bandeau);
  void ReglagesOnglet(uint32_t onglet, uint8_t genre) const;
  uint32_t OngletEspace(uint32_t parent, uint8_t genre, int32_t position, bool publie, bool professeurs) const;
  const char* LireOnglets(uint32_t parent, const char* p, bool professeurs) const;
};

// Genre is both the index of the definition node and a subscript of OngletsDefinis, so it has to
// stay below NOMBRE_GENRES_ONGLETS. A kind used in ESPACES needs an entry here, or its reference
// would be 0.
struct TDefinitionOnglet {
  uint8_t Genre;
  const char* Libelle;
  const char* Bandeau;  // null: none
};
// The tab definitions, in the order they are built.
constexpr TDefinitionOnglet DEFINITIONS_ONGLETS[] = {
    {2, "EcnPrincipalRadirirHttpInformations", nullptr},
    {3, "EcnprincipalserveurhttpDorvicNotes", nullptr},
    {4, "EcnprincipalserveurhttpDorvicBulletins", nullptr},
    {5, "EcnPrincipalRadirirHttpVieScolaire", nullptr},
    {43, "KorPublicationSurInternet.Onglet.DansLaClasse", nullptr},
    {39, "KorPublicationSurInternet.Onglet.Resultats", nullptr},
    {40, "KorPublicationSurInternet.Onglet.Orientations", nullptr},
    {6, "KorPublicationSurInternet.Onglet.MesDonnees", nullptr},
    {32, "KorPublicationSurInternet_Onglet_General_Options_Generales", nullptr},
    {33, "KorPublicationSurInternet_Onglet_Telecharger_Korvale_Client", nullptr},
    {23, "KorHttpOngletSaisieDesNotes", nullptr},
    {25, "KorHttpOngletSaisieAppreciationsBulletin", nullptr},
    {27, "EcnprincipalserveurhttpDorvicSaisieAppreciationPiedPage", nullptr},
    {30, "KorHttpOngletSaisieAppreciationsReleveDeNotes", nullptr},
    {45, "KorPublicationSurInternet.Onglet.Saisie.Competences", nullptr},
    {28, "KorPublicationSurInternetPageCahierDeTextes", "KorPublicationSurInternetPageCahierDeTextes"},
    {29, "KorPublicationSurInternetPageSaisieDesAbsences", "KorPublicationSurInternetPageSaisieDesAbsences"},
    {9, "EcnPrincipalRadirirHttpAgenda", "EcnPrincipalRadirirHttpBandeauAgenda"},
    {11, "EcnPrincipalRadirirHttpVacances", "EcnPrincipalRadirirHttpBandeauVacances"},
    {12, "EcnprincipalserveurhttpDorvicRelevesDeNotes", "EcnPrincipalRadirirHttpBandeauReleve"},
    {38, "KorPublicationSurInternet.Onglet.GraphiqueResultat", "KorPublicationSurInternet.Bandeau.GraphiqueResultat"},
    {13, "EcnprincipalserveurhttpDorvicBulletinEleve", "EcnPrincipalRadirirHttpBandeauBulletin"},
    {34, "KorHttpOngletFicheBrevet", "KorHttpBandeauFicheBrevet"},
    {14, "EcnPrincipalRadirirHttpListeOrientations", "EcnPrincipalRadirirHttpBandeauOrientation"},
    {20, "EcnPrincipalRadirirHttpDossiersVieScolaire", "EcnPrincipalRadirirHttpBandeauDossier"},
    {37, "KorPublicationSurInternet.Onglet.EquipePedagogique", "KorPublicationSurInternet.Bandeau.EquipePedagogique"},
    {21, "EcnPrincipalRadirirHttpVotreCompte", "EcnPrincipalRadirirHttpBandeauCompte"},
    {22, "EcnPrincipalRadirirHttpCompteEleve", "EcnPrincipalRadirirHttpBandeauCompteEleve"},
    {36, "KorPublicationSurInternet.Onglet.InfoMedicale", "KorPublicationSurInternet.Bandeau.InfoMedicale"},
    {35, "EcnPrincipalRadirirHttpCompteGadget", "EcnPrincipalRadirirHttpBandeauCompteGadget"},
    {41, "KorPublicationSurInternet.Onglet.ConseilDeClasse", "KorPublicationSurInternet.Bandeau.ConseilDeClasse"},
    {42, "KorPublicationSurInternet.Onglet.AppreciationDeFinDeStage",
     "KorPublicationSurInternet.Bandeau.AppreciationDeFinDeStage"},
    {44, "KorPublicationSurInternet.Onglet.SuiviPluriannuel", "KorPublicationSurInternet.Bandeau.SuiviPluriannuel"},
    {46, "KorPublicationSurInternet.Onglet.InfoScolarite", "KorPublicationSurInternet.Bandeau.InfoScolarite"},
    {49, "KorPublicationSurInternet.Onglet.InfosPerso", "KorPublicationSurInternet.Bandeau.InfosPerso"},
    {15, "EcnPrincipalRadirirHttpOrientations", "EcnPrincipalRadirirHttpBandeauSaisieOrientation"},
    {8, "EcnPrincipalRadirirHttpActualites", "EcnPrincipalRadirirHttpBandeauActualites"},
    {10, "KorPublicationSurInternetPageMenus", "EcnPrincipalRadirirHttpBandeauMenus"},
    {17, "KorPublicationSurInternetPageCahierDeTextes", "EcnPrincipalRadirirHttpBandeauCahierDeTexte"},
    {19, "KorPublicationSurInternetPageAbsences", "EcnPrincipalRadirirHttpBandeauAbsences"},
    {18, "KorPublicationSurInternetPageRemplacements", "EcnPrincipalRadirirHttpBandeauRemplacements"},
    {16, "KorPublicationSurInternetPageEmploiDuTemps", "EcnPrincipalRadirirHttpBandeauEmploiDuTemps"},
};

// The news tab's texts: node name, translation key of its text.
constexpr std::array<std::array<const char*, 2>, 5> TEXTES_ACTUALITES = {{
    {"MessageAucuneActualite", "KorPublicationSurInternetPageActualiteAucuneActualiteSelectionnee"},
    {"LibellePrisConnaissance", "KorPublicationSurInternetPageActualitePrisConnaissance"},
    {"LibelleValiderReponse", "KorPublicationSurInternetPageActualiteValiderReponse"},
    {"LibelleValiderModification", "KorPublicationSurInternetPageActualiteValiderModification"},
    {"LibelleSaisirReponse", "KorPublicationSurInternetPageActualiteSaisirReponse"},
}};
struct TPolice {
  int32_t Taille;
  int32_t Couleur;  // red in the low byte
  int32_t Alignement;
  uint8_t Style;
};
// The place in this list becomes the index of the "Police" node, so a new font belongs at the end.
// With red in the low byte, 0xFF0000 is written "#0000FF", which is blue.
constexpr TPolice POLICES_ACTUALITES[] = {
    {14, 0x000000, 0, 1 | 4}, {10, 0x000000, 0, 0}, {8, 0x000000, 1, 2}, {12, 0xFF0000, 0, 4}, {10, 0xFF0000, 0, 0}};

struct TEspace {
  uint32_t Numero;
  const char* Nom;  // null: the root alone
  int32_t Fond, Texte, Intermediaire;
  // Its tabs: "kind:position+" (published) or "-", options in braces (AVS "AvecAutorisationVS",
  // AP "AvecParametres", AP1 the same with byte 1, OJP "OngletJamaisPublie", ADR
  // "AdresseRadirir", PORT "PortTCP"), sub-tabs in brackets, ";" or "," between tabs.
  const char* Onglets;
};
// Swaps red and blue so that colours can be written in the usual order: Rvb(0xFDDBBA) is 0xBADBFD,
// which TexteCouleurNoeud turns back into "#FDDBBA".
constexpr int32_t Rvb(uint32_t rrggbb) {
  return int32_t(((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16));
}
// "3:1+[23:0+,12:1+]" would read: kind 3 at position 1, published, holding kind 23 at position 0
// and kind 12 at position 1, both published. Position, not the order of writing, sorts the tabs.
const TEspace ESPACES[] = {
    {0, nullptr, 0, 0, 0, ""},
    {1, "EcnprincipalserveurhttpEspaceProfesseurs", Rvb(0xFDDBBA), Rvb(0x631E03), Rvb(0xEFD2B7),
     "3:1+[23:0+,12:1+,30:2+,45:3+,34:4+];4:2+[25:0+,27:1+,13:2+];43:3+{AVS}[29:0+{AVS},28:1+{AVS},20:2+{AVS}];"
     "2:4+[9:1+,10:2+,11:3+];6:5+[16:0+{AVS},21:1+,49:2+];32:6-{OJP}[33:0-{AP,OJP,ADR,PORT}]"},
    {2, "EcnprincipalserveurhttpEspaceParents", Rvb(0xCCCCFF), Rvb(0x340F57), Rvb(0xD6D6E8),
     "2:1+[8:0+{AP},9:1+,10:2+,11:3+];39:2-[12:0-,13:1-{AP},45:2-,38:3-,34:4-,41:5-,44:6-,37:7-];"
     "40:3-[14:0-,15:1-{AP}];5:4-{AVS}[16:0-{AP,AVS},17:1-{AP,AVS},18:2-{AVS,AP},19:3-{AVS,AP},20:4-{AVS}];"
     "6:5-[21:0-,49:1-,22:2-,46:3-,36:4-{AVS,AP1}]"},
    {3, "EcnprincipalserveurhttpEspaceEleves", Rvb(0xCEF2D5), Rvb(0x1F5310), Rvb(0xCBE1CF),
     "2:3-[10:0-,11:1-];39:1+[12:0+,13:1+,45:2-,38:3-,34:4-,41:5-];5:2-{AVS}[16:0-{AVS},17:1-{AVS}];"
     "6:4-[21:0-,35:1-{AVS}]"},
    {4, "KorPublicationSurInternetEspaceEntreprises", Rvb(0xC2D6FE), Rvb(0x0A1776), Rvb(0xCDD6E8),
     "39:1+[12:0+,13:1+,42:2-];5:2+{AVS}[16:0+{AVS},17:1+{AVS},19:2+{AVS}];2:3+[11:1+];6:4-[21:0-]"},
    {5, "KorPublicationSurInternetEspaceAcademies", Rvb(0xFBE1AD), Rvb(0x543905), Rvb(0xE7DFCE),
     "5:1+{AVS}[16:0+{AVS,AP},17:1+{AVS,AP}];6:2+[21:0+]"},
    {6, "EcnprincipalserveurhttpEspaceEleves", Rvb(0xCEF2D5), Rvb(0x1F5310), Rvb(0xCBE1CF), "16:0+;17:1+;10:2+"},
    {7, "EcnprincipalserveurhttpEspaceParents", Rvb(0xCCCCFF), Rvb(0x340F57), Rvb(0xD6D6E8), "16:0+;10:1+"},
    {8, "EcnprincipalserveurhttpEspaceProfesseurs", Rvb(0xFDDBBA), Rvb(0x631E03), Rvb(0xEFD2B7), "16:0+;10:1+"},
};

// The set of the working days of the week, 1 Monday to 7 Sunday.
uint64_t JoursOuvres() {
  uint64_t jours = 0;
  // Slot 0 is Monday and becomes bit 1, the numbering that TexteJoursNoeud expects.
  for (size_t i = 0; i < 7; ++i)
    if (ParametresBase().JoursOuvres[i] != 0) jours |= uint64_t{1} << (i + 1);
  return jours;
}

void TConstructionSite::DefinirOnglet(uint32_t racine, uint8_t genre, const char* libelle, const char* bandeau) {
  const uint32_t onglet = Noeud(racine, "Onglet", genre, 1);
  if (libelle != nullptr) Cle(onglet, "Libelle", 1, libelle);
  if (bandeau != nullptr) Cle(onglet, "Bandeau", 1, bandeau);
  // Kept for OngletEspace, which writes this ident into the tabs of the spaces; the definitions
  // therefore have to be built before any space.
  OngletsDefinis[genre] = onglet;
  ReglagesOnglet(onglet, genre);
}

void TConstructionSite::ReglagesOnglet(uint32_t onglet, uint8_t genre) const {
  switch (genre) {
    case Onglet_Saisie_Orientation:
      Chaine(onglet, "LibelleBouton", 0, 1, "Information");
      break;
    case Onglet_Actualites: {
      // Translated now and stored as plain text, unlike the labels held as keys. A build run in
      // another language refreshes the texts no user changed.
      for (const auto& [nom, cle] : TEXTES_ACTUALITES) Chaine(onglet, nom, 0, 1, Traduire(cle));
      uint32_t index = 0;
      for (const TPolice& p : POLICES_ACTUALITES) {
        // The font is a structural node whose settings are value nodes below it, told apart from
        // the other fonts by its index.
        const uint32_t police = Noeud(onglet, "Police", index++, 1);
        Chaine(police, "Nom", 0, 1, "arial");
        Ecrire(police, "Taille", 0, 1, VN_Entier, std::to_string(p.Taille), 0);
        Ecrire(police, "Couleur", 0, 1, VN_Couleur, TexteCouleurNoeud(p.Couleur), 0);
        Ecrire(police, "Alignement", 0, 1, VN_Alignement, AlignementVersTexte(p.Alignement), 0);
        Ecrire(police, "Style", 0, 1, VN_Style, StyleVersTexte(p.Style), 0);
      }
      break;
    }
    case Onglet_Menus:
      Booleen(onglet, "AvecRepas", 0, 1, true);
      Booleen(onglet, "AvecRepas", 1, 1, false);
      // Computed again at each build, so both sets of days follow the working days of the base
      // until a user changes them.
      Ecrire(onglet, "JoursActif", 0, 0, VN_Jours, TexteJoursNoeud(JoursOuvres()), 0);
      Ecrire(onglet, "JoursActif", 1, 0, VN_Jours, TexteJoursNoeud(JoursOuvres()), 0);
      break;
    case Onglet_Absences:
      for (const char* nom : {"PublierAbsences", "PublierRetards", "PublierRepasNonPris", "PublierExclusions",
                              "PublierHeuresManquees"})
        Booleen(onglet, nom, 0, 0, true);
      Ecrire(onglet, "TitreHeuresManquees", 0, 1, VN_Cle, "", 0);
      break;
    case Onglet_Remplacements:
      Booleen(onglet, "PublierAffichage", 0, 1, true);
      Booleen(onglet, "PublierAffichage", 1, 1, true);
      Booleen(onglet, "AfficherNonRemplace", 0, 0, true);
      Booleen(onglet, "AfficherNonRemplace", 1, 0, true);
      break;
    case Onglet_EmploiDuTemps:
      Booleen(onglet, "PublierCahierDeTextes", 0, 0, false);
      break;
    default:
      break;
  }
}

uint32_t TConstructionSite::OngletEspace(uint32_t parent, uint8_t genre, int32_t position, bool publie,
                                         bool professeurs) const {
  // The byte carries the publication and the integer the position, each with its own user flag: a
  // tab a user published or hid keeps that state while its position still follows the build.
  const uint32_t onglet = Noeud(parent, "Onglet", genre, publie ? 1 : 0, position);
  // The integer holds the ident of the definition node. If that node is replaced and gets another
  // ident, the next write here brings the reference up to date.
  Ecrire(onglet, "Reference", 0, 1, VN_Aucune, "", int32_t(OngletsDefinis[genre]));
  // One node per rights profile, with the profile's ident as index. It starts as true for the
  // general options and client download tabs and as false for the others.
  if (professeurs)
    for (uint32_t profil : Profils)
      Booleen(onglet, "NonPublie", profil, 0, genre == Onglet_General_Options_Generales || genre == Onglet_Telecharger_Korvale_Client);
  return onglet;
}

// Reads the tabs of `p` up to the end of its list (a "]" or the text's end) under `parent`;
// answers where it stopped.
const char* TConstructionSite::LireOnglets(uint32_t parent, const char* p, bool professeurs) const {
  // Takes one tab per turn, in a fixed order: kind, ":", position, sign, options in braces,
  // sub-tabs in brackets, separator. Options written after the brackets would not be recognised as
  // such.
  while (*p != '\0' && *p != ']') {
    char* fin = nullptr;
    // For "16:0-{AP,AVS}", the first call reads 16 and stops on ":", the second starts one
    // further, reads 0 and stops on "-". The tab is thus unpublished and reading goes on at the
    // brace.
    const long genre = std::strtol(p, &fin, 10);
    const long position = std::strtol(fin + 1, &fin, 10);
    const bool publie = *fin == '+';
    p = fin + 1;
    const uint32_t onglet = OngletEspace(parent, uint8_t(genre), int32_t(position), publie, professeurs);
    if (*p == '{') {
      // Leaves only on "}", so every brace opened in ESPACES must be closed. A word that matches
      // none of the tests below is passed over without effect.
      for (++p; *p != '}';) {
        const char* mot = p;
        while (*p != ',' && *p != '}') ++p;
        const std::string option(mot, p);
        if (*p == ',') ++p;
        if (option == "AVS") Booleen(onglet, "AvecAutorisationVS", 0, 0, true);
        // AP and AP1 write the same node with the same text; only the byte differs.
        if (option == "AP" || option == "AP1") Booleen(onglet, "AvecParametres", 0, option == "AP1" ? 1 : 0, true);
        if (option == "OJP") Booleen(onglet, "OngletJamaisPublie", 0, 1, true);
        if (option == "ADR") Chaine(onglet, "AdresseRadirir", 0, 1, "");
        if (option == "PORT") Chaine(onglet, "PortTCP", 0, 1, "");
      }
      ++p;
    }
    if (*p == '[') {
      // The inner call stops on its "]" without consuming it, and the next line steps over it.
      // Otherwise the enclosing loop would take that bracket for the end of its own list.
      p = LireOnglets(onglet, p + 1, professeurs);
      if (*p == ']') ++p;
    }
    if (*p == ';' || *p == ',') ++p;
  }
  return p;
}
}  // namespace

void CreerSitePublicationParDefaut() {
  TTableDomaine& t = TableNoeudPublication();
  // Nothing is built for a teachers' file or while the table has no open file.
  if (EstModeFichierProfesseur() || t.Xi() == nullptr) return;
  // This object and the two below last until the function returns, so they cover the final
  // deletions as well as the writes.
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER_PAR_DEFAUT));
  TModificationBase modification;
  TTableDomaine::TPosition position(t);
  TConstructionSite site;
  TTableDomaine& profils = TableAutorisationProfesseur();
  // The profiles are gathered before the spaces are built, since the tabs of the teachers' space
  // get one node for each.
  if (profils.Xi() != nullptr)
    for (uint32_t n : profils.Numeros()) site.Profils.push_back(profils.DonnerIdent(n));
  // Named "Onglets", apart from the "Onglet" nodes below it; the definitions hang here, outside
  // the spaces, and the spaces share them.
  const uint32_t racine = site.Noeud(0, "Onglets", 0, 1);
  for (const TDefinitionOnglet& d : DEFINITIONS_ONGLETS) site.DefinirOnglet(racine, d.Genre, d.Libelle, d.Bandeau);
  for (const TEspace& e : ESPACES) {
    const uint32_t espace = site.Noeud(0, "Espace", e.Numero, 1);
    // Space 0 has no name in the list: its root node is made and noted, but nothing is put under
    // it.
    if (e.Nom == nullptr) continue;
    if (e.Numero == 5) site.Booleen(espace, "AvecAutorisationVS", 0, 0, true);
    site.Cle(espace, "Nom", 1, e.Nom);
    site.Ecrire(espace, "Couleur_Fond", 0, 1, VN_Couleur, TexteCouleurNoeud(e.Fond), 0);
    site.Ecrire(espace, "Couleur_Texte", 0, 1, VN_Couleur, TexteCouleurNoeud(e.Texte), 0);
    site.Ecrire(espace, "Couleur_Intermediaire", 0, 1, VN_Couleur, TexteCouleurNoeud(e.Intermediaire), 0);
    // The tabs hang from an "Onglet" node of index 0, not from the space itself. Space 1 alone
    // gets the nodes per rights profile.
    site.LireOnglets(site.Noeud(espace, "Onglet", 0, 1), e.Onglets, e.Numero == 1);
  }
  const std::set<uint32_t>& marques = Marques();
  // Has to come after the whole build, when Rencontres is complete; run earlier, it would delete
  // site nodes not met yet.
  t.Parcourir([&t, &marques, &site] {
    const uint32_t ident = ArticleDe<TNoeud>(t).Ident;
    // The node being visited is the current one, which is what the deletion acts on. Marked nodes
    // never reach it, so the set read here does not change during the walk.
    if (!marques.contains(ident) && !site.Rencontres.contains(ident)) SupprimerNoeudPublicationCourant();
    return false;
  });
}

}  // namespace korvale
