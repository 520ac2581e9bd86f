#pragma once
// The layout of the web spaces (".PSI", table code 137, family 0x90, counter word 138): a tree
// of named nodes (parent ident, 0 for a root; name; index among the siblings of that name),
// each with a value type and three values (text, integer, byte), each value with its default
// and a flag set when a user changed it.
// - The default site (`CreerSitePublicationParDefaut`) is built in every new base, after every
//   load (not for a teachers' file) and on request 0x0000: the missing nodes are created, the
//   values no user changed follow the build's, the values users changed stay, and nodes that
//   are not part of the site are deleted, except those a client created (request 0x0100) since
//   the program started. Those marks are kept per base, as a set of idents (no bound). A node
//   met with another type than the build's is replaced by the right one in the same build; the
//   nodes of a deleted rights profile go at the next build.
// - Requests 0x0201 (text), 0x0203 (byte) and 0x0204 (integer) are user changes; they answer
//   true when the node exists, even when the value was already that one (then nothing is
//   written). Deleting a node (0x0300) deletes it alone; its children go at the next build.
// - In a space, a tab is a node "Onglet" whose index is its kind (`TypeGenreOngletInternet`),
//   whose integer is its position and whose byte is 1 when it is published.
// - A base file older than 8.0.0.4 carries no tree: the build then fills it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

enum TypeValeurNoeud : uint8_t {
  VN_Aucune = 0,
  VN_Entier = 1,
  VN_Booleen = 2,
  VN_Texte = 3,
  VN_Couleur = 4,
  VN_Alignement = 5,
  VN_Style = 6,
  VN_Jours = 8,
  VN_Cle = 9,
};

enum TypeGenreOngletInternet : uint8_t {
  Onglet_General_Racine, _Onglet_General_Accueil, Onglet_General_VieEtablissement, Onglet_General_Notes,
  Onglet_General_Bulletins, Onglet_General_VieScolaire, Onglet_General_MesDonnees, _Onglet_Accueil,
  Onglet_Actualites, Onglet_Agenda, Onglet_Menus, Onglet_Vacances, Onglet_Releve, Onglet_Bulletin,
  Onglet_Orientation, Onglet_Saisie_Orientation, Onglet_EmploiDuTemps, Onglet_CahierDeTexte,
  Onglet_Remplacements, Onglet_Absences, Onglet_Dossier, Onglet_Compte, Onglet_CompteEleve, Onglet_Saisie_Notes,
  _Onglet_Saisie_Notes_Groupe, Onglet_Saisie_AppreciationsBulletin, _Onglet_Saisie_AppreciationsBulletin_Groupe,
  Onglet_Saisie_AppreciationsGenerales, Onglet_Saisie_CahierDeTextes, Onglet_Saisie_Absences,
  Onglet_Saisie_AppreciationsReleve, _Onglet_Saisie_AppreciationsReleve_Groupe, Onglet_General_Options_Generales,
  Onglet_Telecharger_Korvale_Client, Onglet_FicheBrevet, Onglet_CompteGadget, Onglet_InfoMedicale,
  Onglet_EquipePedagogique, Onglet_GraphiqueResultat, Onglet_General_Resultats, Onglet_General_Orientations,
  Onglet_ConseilDeClasse, Onglet_Saisie_AppreciationDeFinDeStage, Onglet_General_DansLaClasse,
  Onglet_SuiviPluriannuel, Onglet_Competences, Onglet_InfoScolarite, Onglet_CahierDeTextes_Contenu,
  Onglet_CahierDeTextes_TravailAFaire, Onglet_InfosPerso,
};
inline constexpr size_t NOMBRE_GENRES_ONGLETS = size_t(Onglet_InfosPerso) + 1;

#pragma pack(push, 1)
struct TArticleNoeudPublication {
  int32_t Position;
  uint32_t Ident;
  uint32_t Parent;  // ident of the parent node (this table), 0 for a root
  TTexteCourt<30> Nom;
  uint8_t Bourrage;
  uint32_t Index;
  uint8_t Type;  // TypeValeurNoeud
  TTexteCourt<80> Texte;
  TTexteCourt<80> TexteParDefaut;
  uint8_t TexteModifie;
  int32_t Entier;
  int32_t EntierParDefaut;
  uint8_t EntierModifie;
  uint8_t Octet;
  uint8_t OctetParDefaut;
  uint8_t OctetModifie;
};
#pragma pack(pop)
static_assert(sizeof(TArticleNoeudPublication) == 224 && offsetof(TArticleNoeudPublication, Index) == 44 &&
              offsetof(TArticleNoeudPublication, Entier) == 212);

void InitialiserNoeudsPublication();
TTableDomaine& TableNoeudPublication();

// A new node (the name cut to 30, the text to 80, the values also their defaults, no user
// flag); current once created.
bool AjouterNoeudPublication(uint32_t parent, std::string_view nom, uint32_t index, uint8_t octet, int32_t entier,
                             std::string_view texte, uint8_t type);
// Value changes of the current node: `utilisateur` a user's change (the default kept), else the
// build's (the default follows). False, nothing written, when the value is already that one
// (and, for the build, its default too).
bool ModifierTexteNoeudPublicationCourant(std::string_view texte, bool utilisateur);
bool ModifierEntierNoeudPublicationCourant(int32_t entier, bool utilisateur);
bool ModifierOctetNoeudPublicationCourant(uint8_t octet, bool utilisateur);
bool ModifierIndexNoeudPublicationCourant(uint32_t index);
bool SupprimerNoeudPublicationCourant();
// The structural node of that parent, exact name and index (0 when none); with an empty name
// and index 0, `parent` itself when such a node exists.
uint32_t DonnerIdentNoeudPublication(uint32_t parent, std::string_view nom, uint32_t index);
// The byte of the node so found, of any type (0 when none).
uint8_t DonnerOctetNoeudPublication(uint32_t parent, std::string_view nom, uint32_t index);
// The first structural node under `parent`, depth first in the order of the siblings (name,
// integer, index), that `test` accepts (given its ident and depth); nodes of another name than
// `nom` (when given) are only searched through. 0 when none; the position is kept.
uint32_t ChercherNoeudPublication(const std::function<bool(uint32_t ident, int32_t profondeur)>& test,
                                  uint32_t parent, int32_t profondeur, const char* nom);
// The tab of that kind anywhere under the space; whether it is published; its publication set
// as a user's change (the brevet screen's boxes for the parents' and students' spaces).
uint32_t DonnerIdentOngletEspace(uint32_t espace, uint8_t genre);
bool EstOngletEspacePublie(uint32_t espace, uint8_t genre);
bool PublierOngletEspace(bool publie, uint32_t espace, uint8_t genre);
void CreerSitePublicationParDefaut();

// The text forms of the typed values: "#RRGGBB" of a colour holding red in its low byte; the 52
// characters of a set of days 1 to 52 ("1" for a day in the set).
std::string TexteCouleurNoeud(int32_t couleur);
std::string TexteJoursNoeud(uint64_t jours);

}  // namespace korvale
