/*
 * Describes the dossier-actor table to the generic table engine and supplies the few routines the
 * engine can't derive. Initialisation registers the description, and the engine then calls back
 * for the default rows and for actors a teachers' file brings in. Both paths, like the public
 * creation routine, end in the same record builder, so names are cut the same way. Renaming and
 * deletion go to templates shared with other name tables.
 */
#include "domain/schoollife/KorActeurDossier.h"

#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/TablesDossier.h"

namespace korvale {

#define CHAMPS_ACTEUR_DOSSIER(X) X(Ident, champ::Valeur) X(Nom, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampActeurDossier, TArticleActeurDossier, CHAMPS_ACTEUR_DOSSIER)
#undef CHAMPS_ACTEUR_DOSSIER

namespace {
namespace ChpActeur = ChampActeurDossier;
using TAAD = TArticleActeurDossier;
// Key 1 is the ident, so the first entry of CLES_ACTEUR_DOSSIER is key 2.
constexpr int32_t CLE_NOM_ACTEUR_DOSSIER = 2;

inline constexpr TPlaceFichier PLACES_ACTEUR_DOSSIER[] = {{ChpActeur::Ident}, {ChpActeur::Nom}, Bourrage(3)};
// 48 bytes: ident 4, name 41 (a length byte and 40 characters), padding 3. Position is a memory
// field and has no place here.
inline constexpr TDispositionFichier DISPOSITIONS_ACTEUR_DOSSIER[] = {{.Taille = 48, .Places = PLACES_ACTEUR_DOSSIER}};
inline constexpr TCleTable CLES_ACTEUR_DOSSIER[] = {{true, {KORVALE_SEGMENT(TAAD, Nom, ComparerChainesSansCasse)}}};

// The default rows (in the engine's bracket of 0x80850000): literal names, an empty table only.
void CreerActeursDossierParDefaut() {
  if (TableActeurDossier().Nombre() > 0) return;
  for (const char* nom : {"L'\xE9l\xE8ve", "Un professeur", "Un autre \xE9l\xE8ve"}) CreerActeurDossier(nom);
}
// A teachers' file: matched by ident, then by name; an actor the base lacks is created here.
uint32_t CreerActeurFichierProfesseur(const uint8_t* lu) {
  TTableDomaine::TPosition position(TableActeurDossier());
  const TAAD acteur = ArticleDeOctets<TAAD>(lu);
  // The ident is read before `position` is destroyed, while the created actor is still current. A
  // failed creation gives 0.
  return CreerActeurDossier(acteur.Nom.Lire()) ? TableActeurDossier().IdentCourant() : 0u;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ACTEUR_DOSSIER = {
    .Extension = ".ADO",
    .Code = 120,
    .Compteur = 120,
    .Famille = 0x85,
    .TailleMemoire = sizeof(TAAD),
    .Champs = ChpActeur::CHAMPS,
    .Dispositions = DISPOSITIONS_ACTEUR_DOSSIER,
    .Cles = CLES_ACTEUR_DOSSIER,
    .CreerParDefaut = CreerActeursDossierParDefaut,
    .Requetes = noms_dossier::REQUETES<TableActeurDossier, ChpActeur::Nom>,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_NOM_ACTEUR_DOSSIER,
    .CreerAbsentFichierProfesseur = CreerActeurFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_ACTEUR_DOSSIER));

void InitialiserActeurDossier() {
  EnregistrerTableDomaine(DESCRIPTION_ACTEUR_DOSSIER);
}

KORVALE_DEFINIR_ALIAS(ALIAS_ACTEUR_DOSSIER, TableActeurDossier, DESCRIPTION_ACTEUR_DOSSIER, ChpActeur)

bool EstActeurDossierUtilise() {
  const uint32_t acteur = TableActeurDossier().NumeroCourant();
  // The callback accepts whatever dossier it is given, so a single one naming the actor is enough.
  return acteur != 0 && ParcourirDossiersActeur(acteur, [] { return true; });
}

bool CreerActeurDossier(std::string_view nom) {
  // Zeroed first, so Position, Ident and the spare bytes hold 0 when the record reaches Creer.
  TAAD a{};
  a.Nom.Ecrire(nom.substr(0, noms_dossier::CAPACITE_NOM));
  return TableActeurDossier().Creer(OctetsArticle(a));
}
bool RenommerActeurDossier(std::string_view nom) { return noms_dossier::Renommer<TableActeurDossier, ChpActeur::Nom>(nom); }
bool RenommerActeurDossierParIdent(uint32_t ident, std::string_view nom) {
  return noms_dossier::RenommerParIdent<TableActeurDossier, ChpActeur::Nom>(ident, nom);
}
bool SupprimerActeurDossier() { return noms_dossier::Supprimer<TableActeurDossier>(); }
void SupprimerTousLesActeursDossier() { noms_dossier::SupprimerTous<TableActeurDossier>(); }

}  // namespace korvale
