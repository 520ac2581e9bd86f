/*
 * Declares the table of mention labels, and runs creation, renaming and default filling through
 * order objects, so callers here do not write a record directly. An order is built for a genre,
 * given its label as parameter 2, then executed; its coded result tells the caller whether it
 * succeeded. Filling a new base reuses the creation order, once for each default label not yet
 * present. The dependants step applies the relations' own deletion order to the relations that
 * give a mention.
 */
#include "domain/grades/KorMention.h"

#include "domain/orders/OrdresKor_Mention.h"
#include "domain/orders/OrdresKor_RelationPeriodeEleve.h"
#include "foundation/text/Traduction.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_MENTION)

namespace {
namespace CM = ChampMention;
// Key numbers follow on from `ClePosition` = 2: the first entry of CLES_MENTION is key 2 and the
// label entry is key 3. Reordering that array means changing both numbers.
constexpr int32_t CLE_LIBELLE_MENTION = 3;
// The table's default hook takes no argument, so this wrapper fixes genre 0, which executes the
// orders instead of only checking them.
void CreerMentionsParDefautDansBrackets() { CreerMentionsParDefaut(0); }
}  // namespace

// The file record omits Position: 4 bytes of Ident, 151 of label (length byte and 150 characters)
// and 1 of padding make 156, against 160 in memory.
inline constexpr TPlaceFichier PLACES_MENTION[] = {{CM::Ident}, {CM::Libelle}, Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_FICHIER_MENTION[] = {{.Taille = 156, .Places = PLACES_MENTION}};
inline constexpr TCleTable CLES_MENTION[] = {{false, {KORVALE_SEGMENT(TArticleMention, Position, ComparerEntiers)}},
                                             {true, {KORVALE_SEGMENT(TArticleMention, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TDescriptionTable DESCRIPTION_MENTION = {.Extension = ".MET",
                                                          .Nom = "MENTION",
                                                          .Compteur = 6,
                                                          .TailleMemoire = sizeof(TArticleMention),
                                                          .Champs = CM::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_FICHIER_MENTION,
                                                          .Cles = CLES_MENTION,
                                                          .ClePosition = 2 /* not the last key */,
                                                          .CreerParDefaut = CreerMentionsParDefautDansBrackets,
                                                          .Depuis = {10, 0, 0, 0},
                                                          .Forme = TFormeDeclaration::Classe,
                                                          .Classe = "TNetMention"};
static_assert(EstDescriptionValide(DESCRIPTION_MENTION));

// ---------------------------------------------------------------- the orders' own steps

TResultat* TEntiteMention::CreerParDefaut(uint8_t genre) {
  static const char* const CLES[][2] = {{"KorMentionFelicitations", "F\xE9licitations"},
                                        {"KorMentionEncouragements", "Encouragements"},
                                        {"KorAvertissementDeTravail", "Avertissement de travail"},
                                        {"KorAvertissementDeConduite", "Avertissement de conduite"}};
  TResultat* cumul = nullptr;
  TTableDomaine& t = TableMention();
  for (const auto& [cle, defaut] : CLES) {
    // The cut comes before the search, so a long translation is looked up in the same
    // 150-character form in which it would be stored.
    const std::string libelle = TraduireCleOuDefaut(cle, defaut).substr(0, 150);
    {
      // The search moves the table's current record. The inner block puts the position back before
      // the creation order runs, and also when `continue` leaves early.
      TTableDomaine::TPosition position(t);
      if (PositionnerMentionSurLibelle(libelle)) continue;
    }
    auto* ordre = Creer<TOrdreCreerMention>(genre);
    ordre->EcrireParametreString(2, libelle);
    TResultat* r = ordres_entite::ExecuterIci(ordre);
    // A failed label does not stop the loop: its error is gathered and the next label is tried.
    // The method returns null when no order reported an error.
    if (r != nullptr && r->EstErreur()) CumulerResultatParCode(r, cumul, {MODULE_MENTION, 7, 0xFFFFFFFFu});
  }
  return cumul;
}

void TEntiteMention::MettreAJourDependants(uint32_t mention, uint8_t genre) {
  // The relations are listed before the first deletion order runs, and they receive the caller's
  // genre, so a check-only pass stays check-only for them too.
  ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauRelationsPeriodeEleve>(DonnerRelationsDeMention(mention),
                                                                                   genre, [](TSerializable&) {});
}

// ---------------------------------------------------------------- table

void InitialiserMention() {
  EnregistrerTableDomaine(DESCRIPTION_MENTION);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_MENTION)
}

KORVALE_DEFINIR_ALIAS(ALIAS_MENTION, TableMention, DESCRIPTION_MENTION, CM)

bool EstMentionUtilisee() {
  TTableDomaine& t = TableMention();
  // The existence test comes first, so a current number without a record gives false and its
  // relations are not looked up.
  return t.Existe(t.NumeroCourant()) && !DonnerRelationsDeMention(t.NumeroCourant()).empty();
}

// ---------------------------------------------------------------- through the orders

bool CreerMention(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerMention>(genre);
  ordre->EcrireParametreString(2, std::string(libelle.substr(0, 150)));
  return ExecuterCreationEntite(ordre, resultat);
}

bool ModifierLibelleMention(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreModifierLibelleMention>(genre);
  ordre->EcrireParametreString(2, std::string(libelle.substr(0, 150)));
  return ExecuterOrdreEntite(ordre, resultat);
}

}  // namespace korvale
