/*
 * Maintains six kinds of reference values of the school base (levels, subject equivalences,
 * pupils' regimes, tracks, disciplines, mentions) through one generic list class and one tabbed
 * window. Two tables indexed by kind drive it: one describes columns and captions, the other gives
 * the routines that read and change the values, and TListeValeursParametre calls them. Those
 * routines work on the table's current record, so a row must be positioned before they run. A
 * cell's entry goes from EditerCellule to the value list, which answers a result and a message
 * key, and the screen then reads the rows again. The kind shown and the selected record numbers
 * are kept outside the window and outlive it.
 */
#include "screens/general/EcnParametre.h"

#include "database/xi/Xi.h"
#include "domain/grades/KorMention.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorFiliere.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/text/ChaineUnicode.h"
#include "netbase/domain/OperationsBase.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/TexteEnAttente.h"
#include "screens/people/EcnRegimeEleve.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/dialogs/ChoixCouleur.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// The stored name alone. Comparisons (unchanged text, duplicates, search) use this one, while the
// list shows the form DonnerNomNiveau(true) gives; comparing the displayed form would make a typed
// name differ from the same name in the base.
std::string NomNiveauParametre() { return NiveauCourant().Nom.Lire(); }
std::string NomNiveauAvecRangParametre() { return DonnerNomNiveau(true); }
// A level whose Utilisateur is 0 counts as built in: Editer then refuses to rename it and
// Supprimer to delete it, each with the kind's own message key.
bool NiveauIntegreParametre() { return NiveauCourant().Utilisateur == 0; }
bool RenommerNiveauParametre(std::string_view nom) { return ModifierNomNiveau(nom); }
bool CreerNiveauParametre(std::string_view nom) { return CreerNiveau(nom, 1); }

// Subject equivalences: the list's label is the family's 30-character code.
std::string LibelleEquivalenceParametre() { return DonnerCodeMetaMatiere(); }
std::string LibelleLongEquivalenceParametre() { return MetaMatiereCourante().Libelle.Lire(); }
bool EquivalenceIntegreParametre() { return MetaMatiereCourante().Utilisateur == 0; }
bool SupprimerEquivalenceParametre() { return SupprimerMetaMatiere(); }
bool RenommerEquivalenceParametre(std::string_view texte) { return ModifierCodeMetaMatiere(texte); }
bool CreerEquivalenceParametre(std::string_view texte) { return CreerMetaMatiere(texte, " ", 1); }
bool CouleurEquivalenceParametre(int32_t couleur) { return ModifierCouleurMetaMatiere(uint32_t(couleur)); }

// The domain routine asks by number, so the number of the record the table stands on is passed.
// The caller must have positioned the row first, as EstUtilise(ligne) does.
bool RegimeUtiliseParametre() { return EstRegimeEleveUtilise(TableRegimeEleve().NumeroCourant()); }
// Answers true only to fit the signature of the operations table. Nothing can be concluded from
// it: the screen compares the number of records before and after to learn whether a regime went.
bool SupprimerRegimeParametre() {
  SupprimerRegimeEleve();
  return true;
}
bool RenommerRegimeParametre(std::string_view texte) { return RenommerRegimeEleve(texte); }
// The code is cut or padded to its two stored characters before it is written: "A" is stored as "A
// ".
bool CodeRegimeParametre(std::string_view code) { return ModifierCodeSconetRegimeEleve(CodeRegimeSaisi(code)); }

std::string LibelleFiliereParametre() { return FiliereCourante().Libelle.Lire(); }
// The label is changed in a copy of the current record and the whole copy is handed to
// ModifierFiliere, so the other fields go back with the values they had.
bool RenommerFiliereParametre(std::string_view texte) {
  TArticleFiliere a = FiliereCourante();
  a.Libelle.Ecrire(texte);
  return ModifierFiliere(a);
}
// The second column of a new track is a choice and not a text, so the middle argument is ignored.
// The type must be 0, 1 or 2 and is tested before the cast to eight bits: 256 would otherwise
// become 0 and pass for a valid type.
bool CreerFiliereParametre(std::string_view libelle, std::string_view, int32_t genre) {
  return genre >= 0 && genre <= 2 && CreerFiliere(uint8_t(genre), libelle, "");
}
// Same range as at creation, tested before the cast: the -1 that stands for no choice would
// otherwise be stored as 255.
bool TypeFiliereParametre(int32_t genre) {
  if (genre < 0 || genre > 2) return false;
  TArticleFiliere a = FiliereCourante();
  a.Genre = uint8_t(genre);
  return ModifierFiliere(a);
}

std::string LibelleDisciplineParametre() { return DisciplineCourante().Libelle.Lire(); }
// The domain routine answers true when the deletion failed.
bool SupprimerDisciplineParametre() { return !SupprimerDisciplineCourante(); }
bool RenommerDisciplineParametre(std::string_view texte) { return ModifierLibelleDisciplineCourante(texte); }
// Both columns are texts here, the code first and the label second, so the numeric value
// TerminerCreation passes along is not used.
bool CreerDisciplineParametre(std::string_view code, std::string_view libelle, int32_t) {
  return CreerDiscipline(code, libelle);
}
// Asked while a creation is being typed. The search moves the discipline table, so the local
// TPosition keeps the table's place around it; the answer is worked out before the guard ends.
bool CodeDisciplineExisteParametre(std::string_view code) {
  TTableDomaine::TPosition position(TableDiscipline());
  return RechercherDisciplineParCode(code);
}

std::string LibelleMentionParametre() { return MentionCourante().Libelle.Lire(); }
bool SupprimerMentionParametre() { return SupprimerMention(false, 0); }
bool RenommerMentionParametre(std::string_view texte) { return ModifierLibelleMention(texte, 0); }
bool CreerMentionParametre(std::string_view texte) { return CreerMention(texte, 0); }

// The French texts of the screen's keys, shown when the language module has none.
constexpr std::pair<const char*, const char*> TEXTES_PARAMETRE[] = {
    {"EcnParametreNiveaux", "Niveaux"},
    {"EcnParametreMatieresEquivalence", "Mati\xE8res d'\xE9quivalence"},
    {"EcnParametreRegimeEleve", "R\xE9gime \xE9l\xE8ve"},
    {"EcnParametreFilieres", "Fili\xE8res"},
    {"EcnParametreDiscipline", "Discipline"},
    {"EcnParametreMentions", "Mentions"},
    {"EcnParametreEquivalences", "Mati\xE8res d'\xE9quivalence"},
    {"EcnParametreDisciplines", "Disciplines"},
    {"EcnparametreRegimes", "R\xE9gimes :"},
    {"KorConstLibelle", "Libell\xE9"},
    {"KorConstCode", "Code"},
    {"EcnParametreLibelleLong", "Libell\xE9 long"},
    {"EcnRegimeEleveCode", "Code"},
    {"KorEnumerationRMidi", "Midi"},
    {"KorEnumerationRSoir", "Soir"},
    {"KorEnumerationInt", "Int."},
    {"EcnParametreTypeEtablissement", "Type d'\xE9tablissement"},
    {"EcnParametreModifierCouleurEquivalences", "Modifier la couleur"},
    {"EcnParametreSupprimerNiveauxNonUtilises", "Supprimer les niveaux non utilis\xE9s"},
    {"EcnParametreSupprimerNiveauNonUtilise", "Supprimer le niveau non utilis\xE9"},
    {"EcnParametreNiveauxNonUtilises", "niveaux non utilis\xE9s"},
    {"EcnParametreSupprimerEquivalencesNonUtilisees", "Supprimer les \xE9quivalences non utilis\xE9" "es"},
    {"EcnParametreSupprimerEquivalenceNonUtilisee", "Supprimer l'\xE9quivalence non utilis\xE9" "e"},
    {"EcnParametreEquivalencesNonUtilisees", "\xE9quivalences non utilis\xE9" "es"},
    {"EcnParametreSupprimerDisciplinexNonUtilises", "Supprimer les disciplines non utilis\xE9" "es"},
    {"EcnParametreSupprimerDisciplineNonUtilise", "Supprimer la discipline non utilis\xE9" "e"},
    {"EcnParametreDisciplinexNonUtilises", "disciplines non utilis\xE9" "es"},
    {"EcnParametreSupprimerLes", "Supprimer les"},
    {"EcnParametreConfirmerSuppressionNiveaux", "Supprimer les niveaux non utilis\xE9s ?"},
    {"EcnParametreConfirmerSuppressionEquivalencesHorsDefaut", "Supprimer les \xE9quivalences non utilis\xE9" "es ?"},
    {"EcnParametreConfirmerSuppressionDiscipline", "Supprimer les disciplines non utilis\xE9" "es ?"},
    {"EcnParametreNiveauUtilisee", "Ce niveau est utilis\xE9 par une classe."},
    {"EcnParametreNiveauNonSupprimable", "Un niveau standard ne peut pas \xEAtre supprim\xE9."},
    {"EcnParametreNiveauNonModifiable", "Un niveau standard ne peut pas \xEAtre renomm\xE9."},
    {"EcnParametreEquivalenceUtilisee", "Cette \xE9quivalence est utilis\xE9" "e par une mati\xE8re."},
    {"EcnParametreEquivalenceNonSupprimable", "Cette \xE9quivalence ne peut pas \xEAtre supprim\xE9" "e."},
    {"EcnParametreLibelleLongNonModifible", "Le libell\xE9 de cette \xE9quivalence ne peut pas \xEAtre modifi\xE9."},
    {"KorAffInfosEleveIdentRegimeUtiliseDansFicheDUnEleve", "Ce r\xE9gime est utilis\xE9 dans la fiche d'un \xE9l\xE8ve."},
    {"KorAffInfosEleveIdentConfirmerSuppressionRegime", "Voulez-vous quand m\xEAme le supprimer ?"},
    {"EcnParametreFiliereUtilisee", "Cette fili\xE8re est utilis\xE9" "e."},
    {"EcnParametreFiliereParDefaut", "Une fili\xE8re nationale ne peut pas \xEAtre supprim\xE9" "e."},
    {"EcnParametreFiliereParDefautNonModifiable", "Une fili\xE8re nationale ne peut pas \xEAtre renomm\xE9" "e."},
    {"EcnParametreDisciplineUtilisee", "Cette discipline est enseign\xE9" "e par un professeur."},
    {"EcnParametreMentionUtilisee", "Cette mention est utilis\xE9" "e."},
    {"EcnParametreLibelleDejaDansListe", "Ce libell\xE9 est d\xE9j\xE0 dans la liste."},
    {"EcnParametreCodeDejaDansListe", "Ce code est d\xE9j\xE0 dans la liste."},
    {"KorConstNomDejaDansListe", "Ce nom est d\xE9j\xE0 dans la liste."},
    {"EcnParametreCm1Niveau", "Les niveaux"},
    {"EcnParametreCm2Niveau", "Les niveaux standard"},
    {"EcnParametreCm3Niveau", "sont suivis de leur rang et ne peuvent \xEAtre ni renomm\xE9s ni supprim\xE9s."},
    {"EcnParametreCm4Niveau", "En rouge"},
    {"EcnParametreCm5Niveau", "les niveaux qu'aucune classe n'utilise."},
    {"EcnParametreCommentaire1MatieredEquivalence", "Les mati\xE8res d'\xE9quivalence"},
    {"EcnParametreCm2MatiereEquivalence", "regroupent les mati\xE8res de la base."},
    {"EcnParametreCm4MatiereEquivalence", "En rouge"},
    {"EcnParametreCm5MatiereEquivalence", "les \xE9quivalences qu'aucune mati\xE8re n'utilise."},
    {"EcnParametreCm1Filiere", "Les fili\xE8res"},
    {"EcnParametreCm2Filiere", "Les fili\xE8res nationales ne peuvent \xEAtre ni renomm\xE9" "es ni supprim\xE9" "es."},
    {"EcnParametreCommentaireARegime", "Les r\xE9gimes des \xE9l\xE8ves."},
};

// Looks the key up by exact spelling, case included, and gives its French text as the fallback. A
// key missing from the table, such as EcnParametreCm6Niveau, depends on Traduire alone, so a new
// key that needs a fallback must be added above.
std::string TexteParametre(const std::string& cle) {
  for (const auto& [c, defaut] : TEXTES_PARAMETRE)
    if (cle == c) return TraduireCleOuDefaut(cle, defaut);
  return Traduire(cle);
}

// Trimmed of leading and trailing blanks.
std::string SansBlancsParametre(std::string_view t) {
  // Only the blank character is trimmed, not tabs. "  ab " gives d = 2 and a last position of 3,
  // hence the two characters "ab". A text made of blanks gives an empty string, which Editer
  // reports as a duplicate and CommencerCreation refuses.
  const size_t d = t.find_first_not_of(' ');
  if (d == std::string_view::npos) return {};
  return std::string(t.substr(d, t.find_last_not_of(' ') - d + 1));
}

// The first text of a creation over two columns, kept from one opening of the screen to the next.
TTexteEnAttente& CreationEnAttenteParametre() {
  // One pending text serves the whole program, whatever the kind or the list object. Whoever
  // changes kind must therefore abandon it, or a text typed for one kind would complete a value of
  // another.
  static TTexteEnAttente attente;
  return attente;
}

}  // namespace

// Indexed by kind: the entries must stay in the same order as OPERATIONS_LISTES_PARAMETRE and
// NOMS_ONGLETS_PARAMETRE. A column's name ("1", "2"...) is what painting and editing find it by,
// so it must be one of the names TGestionAffichageParametre declares. A column without a text
// routine is painted as a colour swatch. An empty ClePurgeAucun means the kind has no button to
// delete its unused values.
const std::array<TDescriptionListeParametre, NOMBRE_GENRES_PARAMETRE> DESCRIPTIONS_LISTES_PARAMETRE = {{
    {"EcnParametreNiveaux", "EcnParametreNiveaux",
     {{{"1", 120, "KorConstLibelle", 10, &NomNiveauAvecRangParametre, GriseIntegre, EditionLibelle}}}, 1, "1", "", 10, 1,
     "EcnParametreSupprimerNiveauxNonUtilises", "EcnParametreSupprimerNiveauNonUtilise",
     "EcnParametreNiveauxNonUtilises", RougeInutilise, "EcnParametreConfirmerSuppressionNiveaux"},
    {"EcnParametreMatieresEquivalence", "EcnParametreEquivalences",
     {{{"1", 20, "", 0, nullptr, GriseJamais, EditionCouleur},
       // As wide as the built-in equivalences' codes and long labels ("HISTOIRE GEOGRAPHIE -
       // EDUCATION CIVIQUE").
       {"2", 200, "KorConstLibelle", 30, &LibelleEquivalenceParametre, GriseIntegre, EditionLibelle},
       {"3", 260, "EcnParametreLibelleLong", 0, &LibelleLongEquivalenceParametre, GriseToujours, EditionAucune}}},
     3, "2", "1", 30, 0, "EcnParametreSupprimerEquivalencesNonUtilisees", "EcnParametreSupprimerEquivalenceNonUtilisee",
     "EcnParametreEquivalencesNonUtilisees", RougeInutilise,
     "EcnParametreConfirmerSuppressionEquivalencesHorsDefaut"},
    {"EcnParametreRegimeEleve", "",
     {{{"1", 40, "EcnRegimeEleveCode", 2, &TexteCodeRegimeEleve, GriseJamais, EditionCode},
       {"2", 260, "KorConstLibelle", 50, &TexteLibelleRegimeEleve, GriseJamais, EditionLibelle},
       {"3", 48, "KorEnumerationRMidi", 0, &TexteRepasMidiRegimeEleve, GriseJamais, EditionRepasMidi},
       {"4", 45, "KorEnumerationRSoir", 0, &TexteRepasSoirRegimeEleve, GriseJamais, EditionRepasSoir},
       {"5", 35, "KorEnumerationInt", 0, &TexteInternatRegimeEleve, GriseJamais, EditionInternat}}},
     5, "2", "", 50, 0, "", "", "", RougeJamais, ""},
    {"EcnParametreFilieres", "EcnParametreFilieres",
     {{{"1", 170, "KorConstLibelle", 80, &LibelleFiliereParametre, GriseJamais, EditionLibelle},
       {"2", 150, "EcnParametreTypeEtablissement", 0, &DonnerLibelleTypeFiliereCourante, GriseJamais, EditionTypeFiliere}}},
     2, "1", "2", 80, 0, "", "", "", RougeInutilise, ""},
    {"EcnParametreDiscipline", "EcnParametreDisciplines",
     {{{"1", 80, "KorConstCode", 8, &DonnerCodeDiscipline, GriseJamais, EditionCode},
       {"2", 180, "KorConstLibelle", 15, &LibelleDisciplineParametre, GriseJamais, EditionLibelle}}},
     2, "1", "2", 15, 0, "EcnParametreSupprimerDisciplinexNonUtilises", "EcnParametreSupprimerDisciplineNonUtilise",
     "EcnParametreDisciplinexNonUtilises", RougeInutilise, "EcnParametreConfirmerSuppressionDiscipline"},
    {"EcnParametreMentions", "EcnParametreMentions",
     {{{"1", 500, "KorConstLibelle", 150, &LibelleMentionParametre, GriseJamais, EditionLibelle}}}, 1, "1", "", 150, 0, "", "", "",
     RougeUtilise, ""},
}};

// Indexed by the same kinds. An absent optional routine switches its action off: without
// EstIntegre no value is built in, without SupprimerListe the Delete key is left alone, and
// without Creer a value is made over two columns by CreerEnDeux. Table, TexteAffiche, Libelle,
// EstUtilise, Supprimer and Renommer are called without a null test, so a new kind must give them.
// An empty CleUtilise turns the refusal to delete a used value into a question.
const std::array<TOperationsListeParametre, NOMBRE_GENRES_PARAMETRE> OPERATIONS_LISTES_PARAMETRE = {{
    {.Table = &TableNiveau, .TexteAffiche = &NomNiveauAvecRangParametre, .Libelle = &NomNiveauParametre,
     .EstUtilise = &EstNiveauUtilise, .EstIntegre = &NiveauIntegreParametre, .Supprimer = &SupprimerNiveau,
     .Renommer = &RenommerNiveauParametre, .Creer = &CreerNiveauParametre, .Purger = &SupprimerNiveauxNonUtilises,
     .SupprimerListe = &SupprimerNiveauxAvecConfirmation, .CleUtilise = "EcnParametreNiveauUtilisee",
     .CleIntegreSuppression = "EcnParametreNiveauNonSupprimable", .CleIntegreRenommage = "EcnParametreNiveauNonModifiable",
     .CleQuestionUtilise = "", .LibelleUnique = 1, .CleDouble = "EcnParametreLibelleDejaDansListe"},
    {.Table = &TableMetaMatiere, .TexteAffiche = &LibelleEquivalenceParametre, .Libelle = &LibelleEquivalenceParametre,
     .EstUtilise = &EstMetaMatiereUtilisee, .EstIntegre = &EquivalenceIntegreParametre,
     .Supprimer = &SupprimerEquivalenceParametre, .Renommer = &RenommerEquivalenceParametre,
     .Creer = &CreerEquivalenceParametre, .Purger = &SupprimerMetaMatieresNonUtilisees,
     .SupprimerListe = &SupprimerMetaMatieresAvecConfirmation, .CleUtilise = "EcnParametreEquivalenceUtilisee",
     .CleIntegreSuppression = "EcnParametreEquivalenceNonSupprimable",
     .CleIntegreRenommage = "EcnParametreLibelleLongNonModifible", .CleQuestionUtilise = "", .IntegreAvantUtilise = 1,
     .ModifierValeur = &CouleurEquivalenceParametre, .ValeurIntegreLibre = 1,
     .CleDouble = "EcnParametreLibelleDejaDansListe"},
    {.Table = &TableRegimeEleve, .TexteAffiche = &TexteLibelleRegimeEleve, .Libelle = &TexteLibelleRegimeEleve,
     .EstUtilise = &RegimeUtiliseParametre, .Supprimer = &SupprimerRegimeParametre, .Renommer = &RenommerRegimeParametre,
     .Creer = &CreerRegimeEleveDeLibelle, .CleUtilise = "", .CleIntegreSuppression = "", .CleIntegreRenommage = "",
     .CleQuestionUtilise = "KorAffInfosEleveIdentRegimeUtiliseDansFicheDUnEleve", .LibelleUnique = 1,
     .ModifierCode = &CodeRegimeParametre, .CleDouble = "KorConstNomDejaDansListe"},
    {.Table = &TableFiliere, .TexteAffiche = &LibelleFiliereParametre, .Libelle = &LibelleFiliereParametre,
     .EstUtilise = &FiliereUtiliseeParUneClasse, .EstIntegre = &EstFiliereNationale, .Supprimer = &SupprimerFiliere,
     .Renommer = &RenommerFiliereParametre, .SupprimerListe = &SupprimerFilieresAvecConfirmation,
     .CleUtilise = "EcnParametreFiliereUtilisee", .CleIntegreSuppression = "EcnParametreFiliereParDefaut",
     .CleIntegreRenommage = "EcnParametreFiliereParDefautNonModifiable", .CleQuestionUtilise = "",
     .CreerEnDeux = &CreerFiliereParametre, .LongueurPremier = 80, .ModifierValeur = &TypeFiliereParametre,
     .CleDouble = "EcnParametreLibelleDejaDansListe"},
    {.Table = &TableDiscipline, .TexteAffiche = &LibelleDisciplineParametre, .Libelle = &LibelleDisciplineParametre,
     .EstUtilise = &EstDisciplineCouranteUtilisee, .Supprimer = &SupprimerDisciplineParametre,
     .Renommer = &RenommerDisciplineParametre, .Purger = &SupprimerDisciplinesInutilisees,
     .CleUtilise = "EcnParametreDisciplineUtilisee", .CleIntegreSuppression = "", .CleIntegreRenommage = "",
     .CleQuestionUtilise = "", .CreerEnDeux = &CreerDisciplineParametre, .PremierExiste = &CodeDisciplineExisteParametre,
     .LongueurPremier = 8, .ModifierCode = &ModifierCodeDisciplineCourante, .CleDouble = "EcnParametreCodeDejaDansListe"},
    {.Table = &TableMention, .TexteAffiche = &LibelleMentionParametre, .Libelle = &LibelleMentionParametre,
     .EstUtilise = &EstMentionUtilisee, .Supprimer = &SupprimerMentionParametre, .Renommer = &RenommerMentionParametre,
     .Creer = &CreerMentionParametre, .CleUtilise = "EcnParametreMentionUtilisee", .CleIntegreSuppression = "",
     .CleIntegreRenommage = "", .CleQuestionUtilise = "", .CleDouble = "EcnParametreLibelleDejaDansListe"},
}};

// The rows are read at once, so a new list is usable without a separate call.
TListeValeursParametre::TListeValeursParametre(uint8_t genre) : genre_(genre) { Actualiser(); }

// Takes a snapshot of the record numbers, which is what gives a row its meaning. It must be called
// again after each creation, deletion or renaming, since the order or the number of rows may have
// changed. An unknown kind or a table that is not open leaves the list empty.
void TListeValeursParametre::Actualiser() {
  numeros_.clear();
  if (genre_ >= NOMBRE_GENRES_PARAMETRE) return;
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  if (o.Table == nullptr || o.Table().Xi() == nullptr) return;
  numeros_ = o.Table().Numeros(2);
  const size_t saut = DESCRIPTIONS_LISTES_PARAMETRE[genre_].SauterPremier;
  // Levels hide the first record of the table. Numbers 4, 7, 9 thus give 7 as row 1 and 9 as row
  // 2; the minimum keeps the erasure within bounds when the table holds no record.
  numeros_.erase(numeros_.begin(), numeros_.begin() + std::min(saut, numeros_.size()));
}

// Counts the rows listed, hidden record left out. The title does not use it: it takes its total
// from the table itself.
int32_t TListeValeursParametre::NombreEnregistrements() const { return NombreLignes(); }

// Rows count from 1: with three rows, row 3 reads numeros_[2], while rows 0 and 4 answer 0. The
// callers take 0 to mean that there is no record, so a row out of range needs no test of its own.
uint32_t TListeValeursParametre::NumeroLigne(int32_t ligne) const {
  return ligne >= 1 && ligne <= NombreLignes() ? numeros_[size_t(ligne - 1)] : 0;
}

// Makes the row's record the current one of its table and leaves it there: the parameterless
// routines of the operations table read that record. The existence test comes before the read
// because the number comes from a snapshot and the record may have gone since. A caller that must
// not disturb the table keeps its position first.
bool TListeValeursParametre::PositionnerLigne(int32_t ligne) const {
  const uint32_t n = NumeroLigne(ligne);
  const TTableDomaine& t = OPERATIONS_LISTES_PARAMETRE[genre_].Table();
  return n != 0 && t.Existe(n) && LireArticleXi(t.Xi(), n);
}

std::string TListeValeursParametre::Texte(int32_t ligne) const {
  return PositionnerLigne(ligne) ? OPERATIONS_LISTES_PARAMETRE[genre_].TexteAffiche() : std::string();
}

// Also false for a row whose record is gone, so false alone does not prove that an existing value
// is unused; EstRouge tests the row first for that reason.
bool TListeValeursParametre::EstUtilise(int32_t ligne) const {
  return PositionnerLigne(ligne) && OPERATIONS_LISTES_PARAMETRE[genre_].EstUtilise();
}

// The routine is tested before the row is positioned, so a kind without built-in values answers
// false without touching the table.
bool TListeValeursParametre::EstIntegre(int32_t ligne) const {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  return o.EstIntegre != nullptr && PositionnerLigne(ligne) && o.EstIntegre();
}

// Counts the rows that are neither built in nor used, which gives the purge button its caption and
// its state. Each row is positioned in turn, so the table's current record is not the same
// afterwards.
int32_t TListeValeursParametre::NombrePurgeables() const {
  int32_t n = 0;
  for (int32_t l = 1; l <= NombreLignes(); ++l)
    if (!EstIntegre(l) && !EstUtilise(l)) ++n;
  return n;
}

// Answers the key of the message to show, or an empty string. Empty covers a deletion, a question
// answered no and a row that no longer exists, so a caller that needs to know must count the
// records.
std::string TListeValeursParametre::Supprimer(int32_t ligne) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  if (!PositionnerLigne(ligne)) return {};
  const bool integre = o.EstIntegre != nullptr && o.EstIntegre();
  // Decides which reason wins when a value is both built in and used. An equivalence answers that
  // it cannot be deleted; a level, whose flag is 0, goes on to the test below and answers that a
  // class uses it.
  if (integre && o.IntegreAvantUtilise != 0) return o.CleIntegreSuppression;
  if (o.EstUtilise()) {
    // A kind with a message for used values stops here. The regimes have none: the user is asked
    // and may delete a regime that pupils' records still mention.
    if (*o.CleUtilise != '\0') return o.CleUtilise;
    const std::string question =
        TexteParametre(o.CleQuestionUtilise) + "\n" + TexteParametre("KorAffInfosEleveIdentConfirmerSuppressionRegime");
    if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return {};
    // While the question is open the lists can paint, and painting reads other rows. The row is
    // positioned again so that the deletion strikes the record the user was asked about.
    if (!PositionnerLigne(ligne)) return {};
  } else if (integre) {
    // Reached by a built-in value that nothing uses, in the kinds that test the use first: levels
    // and tracks.
    return o.CleIntegreSuppression;
  }
  // The answer is not read: the rows read again just below show whether the value went.
  o.Supprimer();
  Actualiser();
  return {};
}

// The kind's own routine chooses what goes; the count on the button is worked out separately by
// NombrePurgeables. A kind without the routine is left unchanged.
void TListeValeursParametre::Purger() {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  if (o.Purger == nullptr) return;
  o.Purger();
  Actualiser();
}

// Deletes several rows and answers the rows, as numbered afterwards, of those that stayed. Rows
// shift when records go, so the selection is first turned into record numbers. With rows 1 to 3
// holding records 5, 7 and 9, deleting rows 2 and 3 where only 7 can go leaves 9 in row 2, and the
// answer is {2}. An empty answer means either that none of them stayed or that the user declined;
// the caller tells them apart by the number of rows.
std::vector<int32_t> TListeValeursParametre::SupprimerSelection(const std::vector<int32_t>& lignes) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  std::vector<int32_t> gardees;
  if (o.SupprimerListe == nullptr) return gardees;
  TListeNumerosLocale liste;
  for (int32_t l : lignes)
    if (const uint32_t n = NumeroLigne(l); n != 0) AjouterDansListeNumeros(n, liste.liste);
  const bool confirme = o.SupprimerListe(liste.liste);
  // The rows are read again even when the user declined, so the snapshot agrees with the table in
  // both cases.
  Actualiser();
  if (!confirme) return gardees;
  // Elements of the number list count from 1. A number that no row holds any more is a deleted
  // record and is passed over.
  for (uint32_t i = 1; i <= liste.liste.nombre; ++i) {
    const uint32_t n = DonnerElementListeNumeros(liste.liste, i);
    for (int32_t l = 1; l <= NombreLignes(); ++l)
      if (NumeroLigne(l) == n) gardees.push_back(l);
  }
  return gardees;
}

// Row 0 creates a value, a row from 1 renames it. Fait means that the text is in place, Double
// that it was empty, already taken or turned down by the domain routine, and Refuse that the
// action does not exist or the value is built in. The key is emptied first because the screen
// shows a message for a refusal only when one is set.
TResultatEditionParametre TListeValeursParametre::Editer(int32_t ligne, std::string_view saisi, std::string& cle) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  const std::string texte = SansBlancsParametre(saisi);
  cle.clear();
  if (ligne >= 1) {
    if (!PositionnerLigne(ligne)) return TResultatEditionParametre::Refuse;
    if (o.EstIntegre != nullptr && o.EstIntegre()) {
      cle = o.CleIntegreRenommage;
      return TResultatEditionParametre::Refuse;
    }
    // An unchanged text succeeds without any write. The comparison is exact, so correcting only
    // the case of a label goes on to the renaming; the duplicate test leaves out the record itself
    // and does not stop it.
    if (o.Libelle() == texte) return TResultatEditionParametre::Fait;
  } else if (o.Creer == nullptr) {
    return TResultatEditionParametre::Refuse;
  }
  // Unique without case among all the table's records, the hidden one included.
  const uint32_t courant = ligne >= 1 ? o.Table().NumeroCourant() : 0;
  // An empty text is treated as a duplicate, so it stores nothing and brings the same message.
  bool double_ = texte.empty();
  // Only levels and regimes ask for this walk. For the other kinds a duplicate is found only if
  // the domain routine turns the text down.
  if (o.LibelleUnique != 0) o.Table().Parcourir([&] {
    double_ = double_ || (o.Table().NumeroCourant() != courant && ComparerTextesSansCasse(o.Libelle(), texte) == 0);
    return double_;
  });
  // The walk moved the table's current record. Without this return to the row, Renommer would
  // change the record the walk stopped on.
  if (courant != 0) PositionnerLigne(ligne);
  const bool fait = !double_ && (ligne >= 1 ? o.Renommer(texte) : o.Creer(texte));
  Actualiser();
  // The domain routine's refusal carries no reason, so it too is shown as a duplicate.
  if (!fait) {
    cle = o.CleDouble;
    return TResultatEditionParametre::Double;
  }
  return TResultatEditionParametre::Fait;
}

// Finds the first row whose label is equal to or after the typed text, case ignored, for the
// search by typing. With ALPHA, DELTA, OMEGA, "be" gives row 2 and "zz" gives 0. The answer is the
// nearest value only as far as the rows run in label order. The text is cut to the label's length
// first, since longer characters could not match, and the table stays on the last row read.
int32_t TListeValeursParametre::LigneDuTexte(std::string_view saisi) const {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  const std::string texte(saisi.substr(0, std::min<size_t>(saisi.size(), size_t(DESCRIPTIONS_LISTES_PARAMETRE[genre_].LongueurLibelle))));
  for (int32_t l = 1; l <= NombreLignes(); ++l)
    if (PositionnerLigne(l) && ComparerTextesSansCasse(o.Libelle(), texte) >= 0) return l;
  return 0;
}

// An unknown column, a column without a text routine or a vanished row gives an empty text. The
// routine is tested before the row is positioned, so the colour column costs no read.
std::string TListeValeursParametre::TexteColonne(int32_t ligne, std::string_view colonne) const {
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre_];
  for (int32_t i = 0; i < d.NombreColonnes; ++i) {
    const TColonneParametre& c = d.Colonnes[size_t(i)];
    if (colonne == c.Nom) return c.Texte != nullptr && PositionnerLigne(ligne) ? c.Texte() : std::string();
  }
  return {};
}

// Equivalences, levels, tracks and disciplines show red when nothing uses them; mentions show red
// when they are used. The row is positioned first because EstUtilise also answers false for a
// missing record, which would then be painted as unused.
bool TListeValeursParametre::EstRouge(int32_t ligne) const {
  const uint8_t rouge = DESCRIPTIONS_LISTES_PARAMETRE[genre_].Rouge;
  return rouge != RougeJamais && PositionnerLigne(ligne) && EstUtilise(ligne) == (rouge == RougeUtilise);
}

// Grey marks what cannot be edited. For an equivalence the long label is grey in each row, the
// code only in built-in rows and the colour in none. EstIntegre is called only when the column
// asks for it, so the other columns leave the table's position alone.
bool TListeValeursParametre::EstGrise(int32_t ligne, std::string_view colonne) const {
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre_];
  for (int32_t i = 0; i < d.NombreColonnes; ++i)
    if (colonne == d.Colonnes[size_t(i)].Nom)
      return d.Colonnes[size_t(i)].Grise == GriseToujours || (d.Colonnes[size_t(i)].Grise == GriseIntegre && EstIntegre(ligne));
  return false;
}

// First half of a creation over two columns: the text is only held, and nothing is written to the
// base until TerminerCreation. Any earlier pending text is dropped at once, even when this call
// then refuses.
TResultatEditionParametre TListeValeursParametre::CommencerCreation(std::string_view saisi, std::string& cle) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  cle.clear();
  CreationEnAttenteParametre().Abandonner();
  if (o.CreerEnDeux == nullptr) return TResultatEditionParametre::Refuse;
  const std::string texte = SansBlancsParametre(saisi);
  if (texte.empty()) return TResultatEditionParametre::Refuse;
  // The text is limited to the first column's length, 80 for a track's label and 8 for a
  // discipline's code. Disciplines also give a test of existence, so a code already taken is
  // reported before the user types the label; tracks give none.
  if (!CreationEnAttenteParametre().Saisir(texte, size_t(o.LongueurPremier), o.PremierExiste)) {
    cle = o.CleDouble;
    return TResultatEditionParametre::Double;
  }
  return TResultatEditionParametre::Fait;
}

// Second half: needs a text held by CommencerCreation, otherwise it refuses. A discipline uses the
// text typed in the second column, a track uses valeur, its type; each ignores the other argument.
// For instance "MATH" held and "Maths" typed reach the creation routine together, as code and
// label.
TResultatEditionParametre TListeValeursParametre::TerminerCreation(std::string_view saisi, int32_t valeur, std::string& cle) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  cle.clear();
  if (o.CreerEnDeux == nullptr || !CreationEnAttenteParametre().EstEnAttente()) return TResultatEditionParametre::Refuse;
  const std::string second = SansBlancsParametre(saisi);
  const bool fait = CreationEnAttenteParametre().Terminer(
      [&](std::string_view premier) { return o.CreerEnDeux(premier, second, valeur); });
  Actualiser();
  if (!fait) {
    cle = o.CleDouble;
    return TResultatEditionParametre::Double;
  }
  return TResultatEditionParametre::Fait;
}

std::string TListeValeursParametre::TexteCreationEnAttente() { return CreationEnAttenteParametre().Texte(); }

void TListeValeursParametre::AbandonnerCreation() { CreationEnAttenteParametre().Abandonner(); }

// Only regimes and disciplines have a code of their own to change. Neither has built-in values, so
// no such test is needed here, and a refusal by the domain routine is reported as a code already
// in the list.
TResultatEditionParametre TListeValeursParametre::EditerCode(int32_t ligne, std::string_view saisi, std::string& cle) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  cle.clear();
  if (o.ModifierCode == nullptr || !PositionnerLigne(ligne)) return TResultatEditionParametre::Refuse;
  const bool fait = o.ModifierCode(SansBlancsParametre(saisi));
  Actualiser();
  if (!fait) {
    cle = o.CleDouble;
    return TResultatEditionParametre::Double;
  }
  return TResultatEditionParametre::Fait;
}

// Changes the colour of an equivalence or the type of a track.
TResultatEditionParametre TListeValeursParametre::EditerValeur(int32_t ligne, int32_t valeur, std::string& cle) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  cle.clear();
  if (o.ModifierValeur == nullptr || !PositionnerLigne(ligne)) return TResultatEditionParametre::Refuse;
  // A built-in equivalence lets its colour change though its name may not, through
  // ValeurIntegreLibre; a national track refuses a new type with the message used for renaming.
  if (o.ValeurIntegreLibre == 0 && o.EstIntegre != nullptr && o.EstIntegre()) {
    cle = o.CleIntegreRenommage;
    return TResultatEditionParametre::Refuse;
  }
  const bool fait = o.ModifierValeur(valeur);
  Actualiser();
  // A failed write answers Refuse with the key still empty, so the screen shows no message for it.
  return fait ? TResultatEditionParametre::Fait : TResultatEditionParametre::Refuse;
}

// The caption depends on the number: none gives the general text, 1 the singular, and 5 joins
// "Supprimer les", "5" and the plural name of the values. A kind without a purge has an empty
// first key and gets an empty caption.
std::string LibellePurgeParametre(uint8_t genre, int32_t nombre) {
  if (genre >= NOMBRE_GENRES_PARAMETRE) return {};
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  if (*d.ClePurgeAucun == '\0') return {};
  if (nombre <= 0) return TexteParametre(d.ClePurgeAucun);
  if (nombre == 1) return TexteParametre(d.ClePurgeUn);
  return TexteParametre("EcnParametreSupprimerLes") + " " + std::to_string(nombre) + " " + TexteParametre(d.ClePurgePlusieurs);
}

// Builds "title : rows / records".
std::string TitreListeParametre(uint8_t genre, int32_t lignes, int32_t enregistrements) {
  if (genre >= NOMBRE_GENRES_PARAMETRE) return {};
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  // The hidden first record is taken off the total so that the two numbers agree: 12 rows and 13
  // records show as 12 / 12. The test above zero keeps an empty table at 0 instead of -1.
  if (d.SauterPremier != 0 && enregistrements > 0) --enregistrements;
  return TexteParametre(d.CleTitre) + " : " + std::to_string(lignes) + " / " + std::to_string(enregistrements);
}

// Regime codes hold two characters: "ABC" becomes "AB" and "A" becomes "A " with a blank. An empty
// code stays empty and is not padded.
std::string CodeRegimeSaisi(std::string_view code) {
  std::string c(code.substr(0, std::min<size_t>(code.size(), 2)));
  if (c.size() == 1) c += ' ';
  return c;
}

}  // namespace korvale

// ---------------------------------------------------------------- the screen

namespace korvale {

// The one instance of the window. It stays set after FermerFicheParametre, since the release is
// only queued; AfficherFicheParametre deals with that state when the screen is opened again.
TFicheParametre* FicheParametre = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametre);
// The kind shown, kept while the window is closed so that it reopens on the same tab. It indexes
// both tables without a test, so only values below NOMBRE_GENRES_PARAMETRE may be stored; the tab
// change and AfficherFicheParametre are the places that write it.
uint8_t GenreParametreCourant = ParametreNiveaux;

// The values selected in the shared list, as record numbers and not rows, so that they still name
// the same values after the rows move. They outlive the window: AfficherFicheParametre reads them
// to find the former row.
std::vector<uint32_t>& SelectionParametre() {
  static std::vector<uint32_t> selection;
  return selection;
}

// The cells of a value list, read from the list of the kind shown.
class TGestionAffichageParametre : public TGestionAffichageEnMemoire {
 public:
  // Five column names, as many as the widest kind, the regimes, needs. A kind with fewer columns
  // leaves the rest unused.
  TGestionAffichageParametre() : TGestionAffichageEnMemoire({"1", "2", "3", "4", "5"}) {}
  void CompterLignes() override { NombreLignes = valeurs != nullptr ? valeurs->NombreLignes() : 0; }
  // The position is the row counted from 1, as the value list counts it. Each cell read this way
  // positions the table on its row.
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte = valeurs != nullptr ? valeurs->TexteColonne(int32_t(position), nom) : std::string();
  }
  // Not owned. It must be set again whenever the window replaces its value list, since the old
  // list is destroyed; while null, the display has no row and empty cells.
  TListeValeursParametre* valeurs = nullptr;
};

namespace {

constexpr int32_t kPageParametre1252 = 1252;

// The answer points into the constant table and stays valid. Null means a name the kind does not
// have, and EditerCellule then does nothing.
const TColonneParametre* ColonneParametre(uint8_t genre, std::string_view nom) {
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  for (int32_t i = 0; i < d.NombreColonnes; ++i)
    if (nom == d.Colonnes[size_t(i)].Nom) return &d.Colonnes[size_t(i)];
  return nullptr;
}

int32_t NumeroColonneParametre(const TLumStringList& l, const char* nom) { return l.DonnerNumeroColonne(nom); }

// The tabs in kind order.
constexpr const char* NOMS_ONGLETS_PARAMETRE[NOMBRE_GENRES_PARAMETRE] = {"TabNiveaux",  "TabMetaMatieres", "TabRegime",
                                                                        "TabFilieres", "TabDiscipline",   "TabMention"};

// The comment labels of a tab: key or keys (joined by a new line), bold, a line break before.
struct TCommentaireParametre {
  const char* Cles;  // keys separated by '|', a blank between them when they end with ' '
  bool Gras;
  bool Saut;
};
using TCommentairesParametre = std::array<TCommentaireParametre, 9>;
// Entry by entry these fill the labels L1 to L9 beside the shared list, in that order, so moving
// an entry moves its text on the screen.
const TCommentairesParametre COMMENTAIRES_NIVEAUX = {{
    {"EcnParametreCm1Niveau", true, false},
    {"EcnParametreCm2Niveau", true, true},
    {"EcnParametreCm3Niveau", false, false},
    {"EcnParametreCm4Niveau", true, false},
    {"EcnParametreCm5Niveau", false, false},
    {"EcnParametreCm6Niveau", false, true},
    {"EcnParametreCm7aNiveau|EcnParametreCm7bNiveau|EcnParametreCm7cNiveau|EcnParametreCm7dNiveau", false, false},
    {"EcnParametreCm8Niveau", false, true},
    {"EcnParametreCm9Niveau", false, false},
}};
const TCommentairesParametre COMMENTAIRES_EQUIVALENCES = {{
    {"EcnParametreCommentaire1MatieredEquivalence", true, false},
    {"EcnParametreCm2MatiereEquivalence", true, true},
    {"EcnParametreCm3MatiereEquivalence", false, false},
    {"EcnParametreCm4MatiereEquivalence", true, false},
    {"EcnParametreCm5MatiereEquivalence", false, false},
    {"EcnParametreCm6MatiereEquivalence", true, false},
    {"EcnParametreCm7MatiereEquivalence", false, false},
    {"EcnParametreCm8MatiereEquivalence", true, true},
    {"EcnParametreCm9MatiereEquivalence", true, false},
}};
// Only three entries are given: the six others are zeroed, and their null key makes the labels
// empty.
const TCommentairesParametre COMMENTAIRES_FILIERES = {{
    {"EcnParametreCm1Filiere EcnParametreCm1bisFiliere", true, false},
    {"EcnParametreCm2Filiere", false, true},
    {"EcnParametreCm3Filiere", false, false},
}};

// Joins the texts of one or several keys: "A|B" puts the text of B on a new line, "A B" puts it
// after a blank.
std::string TexteCommentaireParametre(const TCommentaireParametre& c) {
  // Left before the line break is added, so an unused label does not take the height of an empty
  // line.
  if (c.Cles == nullptr) return {};
  std::string texte = c.Saut ? "\n" : "";
  std::string_view cles = c.Cles;
  bool premier = true;
  while (!cles.empty()) {
    const size_t fin = cles.find_first_of("| ");
    const std::string cle(cles.substr(0, fin));
    if (!premier) texte += cles[0] == ' ' ? " " : "\n";
    texte += TexteParametre(cle);
    premier = false;
    if (fin == std::string_view::npos) break;
    const char separateur = cles[fin];
    cles.remove_prefix(fin + 1);
    // The separator is added here, and only when another key follows. Setting premier back to true
    // stops the head of the loop from adding a second one.
    if (!cles.empty()) texte += separateur == ' ' ? " " : "\n", premier = true;
  }
  return texte;
}

const TLigneFiche::TPaires ProprietesListeParametre = {
    {"FixedCols", "0"}, {"RowCount", "2"}, {"FixedRows", "2"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssBoth"},
    {"LumOptions", "AvecMultiSelec,AvecCreation,AvecSuppression,AvecModification"}};

// The room the buttons beside the shared list keep: the longest caption whole.
constexpr int32_t LargeurBoutonsArticles = 270;

// Describes the form as a flat list in which each control names its parent, listed before it. The
// constructor finds the controls again by these same names, so a name changed here must be changed
// there too.
TDescriptionFiche ConstruireDescriptionParametre() {
  TDescriptionFiche d = {
      {"FicheParametre", "TForm", "", Bornes(0, 0, 760, 470), {}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ClientWidth", "750"}, {"ClientHeight", "440"}}, {{"OnActivate", "FormActivate"}}},
      {"PanelParametres", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"OngletParametre", "TPageControl", "PanelParametres", Aligner(alClient), {}, {}, clNone, 0, {},
       {{"OnChanging", "OngletParametreChanging"}, {"OnChange", "OngletParametreChange"}}},
  };
  // One tab per kind, in kind order and under the names the constructor looks up. They come before
  // the panels below, which are placed on TabNiveaux and TabRegime.
  for (int32_t g = 0; g < NOMBRE_GENRES_PARAMETRE; ++g)
    d.push_back({NOMS_ONGLETS_PARAMETRE[g], "TTabSheet", "OngletParametre", {},
                 {DESCRIPTIONS_LISTES_PARAMETRE[size_t(g)].CleOnglet,
                  TexteBaseVersEcran(TexteParametre(DESCRIPTIONS_LISTES_PARAMETRE[size_t(g)].CleOnglet))}});
  d.insert(d.end(), {
      // The shared list panel, moved onto the current tab.
      {"PanelArticles", "TPanel", "TabNiveaux", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelTitreArticles", "TPanel", "PanelArticles", Aligner(alTop, 26), {}, TPoliceFiche(0, fsBold), clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"LabelArticles", "TLabel", "PanelTitreArticles", EmpilerLigne(8, 5).Taille(300, 16)},
      {"TitreSelectionListeArticles", "TPanel", "PanelTitreArticles", EmpilerLigne(12, 2).Taille(40, 20), {}, {}, clNone, 0,
       {{"BevelOuter", "bvLowered"}}},
      // The list as wide as its columns, up to the room its buttons' column keeps beside it.
      {"PanelListeArticles", "TPanel", "PanelArticles", Aligner(alLeft, 200).LargeurSelonContenu().EcartApres(LargeurBoutonsArticles),
       {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"ListeArticles", "TLumStringList", "PanelListeArticles", Empiler().Taille(0, TPlacement::Reste), {}, {}, clWhite, 0,
       ProprietesListeParametre,
       {{"SurAccederAuPremier", "ListeArticlesSurAccederAuPremier"},
        {"SurAvancer", "ListeArticlesSurAvancer"},
        {"SurParseur", "ListeArticlesSurParseur"},
        {"SurAccederInfoFantome", "ListeArticlesSurAccederInfoFantome"},
        {"SurAfficherInfos", "ListeArticlesSurAfficherInfos"},
        {"SurSelection", "ListeArticlesSurSelection"},
        {"SurSuppression", "ListeArticlesSurSuppression"},
        {"SurSauverPointeurs", "ListeSurSauverPointeurs"},
        {"SurRestaurerPointeurs", "ListeSurRestaurerPointeurs"},
        {"OnKeyDown", "ListeArticlesKeyDown"}}},
      {"PanelDroitArticles", "TPanel", "PanelArticles", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      // The buttons under each other, at most 300 wide: beside the wide equivalences list each
      // keeps its caption whole.
      {"PanelBoutonsArticles", "TPanel", "PanelDroitArticles", Aligner(alTop, 33).HauteurSelonContenu(), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"BtnPurgerArticles", "TButton", "PanelBoutonsArticles", Empiler(4, 8).Taille(TPlacement::Reste, 25).AuPlus(300, -1).EcartApres(4),
       {}, {}, clNone, 0, {}, {{"OnClick", "BtnPurgerArticlesClick"}}},
      {"ModifierCouleurEquivalences", "TButton", "PanelBoutonsArticles",
       Empiler(0, 8).Taille(TPlacement::Reste, 25).AuPlus(300, -1).EcartApres(4),
       {"EcnParametreModifierCouleurEquivalences", "Modifier la couleur"}, {}, clNone, 0, {},
       {{"OnClick", "ModifierCouleurEquivalencesClick"}}},
      {"PanelFondCommentaire", "TPanel", "PanelDroitArticles", Aligner(alClient), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
  });
  // Nine labels named L1 to L9, one for each entry of a comment table.
  for (int32_t i = 1; i <= 9; ++i)
    d.push_back({"L" + std::to_string(i), "TLabel", "PanelFondCommentaire", Aligner(alTop, 16)});
  d.insert(d.end(), {
      // The regimes' own list.
      {"PanelTitreRegime", "TPanel", "TabRegime", Aligner(alTop, 35), {}, TPoliceFiche(0, fsBold), clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"LabelRegime", "TLabel", "PanelTitreRegime", EmpilerLigne(8, 10).Taille(300, 16)},
      {"PanelListeRegime", "TPanel", "TabRegime", Aligner(alLeft, 440).LargeurSelonContenu(), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"ListeRegimeEleve", "TLumStringList", "PanelListeRegime", Empiler().Taille(0, TPlacement::Reste), {}, {}, clWhite, 0,
       {{"FixedCols", "0"}, {"RowCount", "2"}, {"FixedRows", "2"}, {"DefaultRowHeight", "19"},
        {"ScrollBars", "ssVertical"}, {"LumOptions", "AvecCreation,AvecModification"}, {"ShowLumHint", "True"}},
       {{"SurAccederAuPremier", "ListeRegimeEleveSurAccederAuPremier"},
        {"SurAvancer", "ListeRegimeEleveSurAvancer"},
        {"SurSelection", "ListeRegimeEleveSurSelection"},
        {"SurSuppression", "ListeRegimeEleveSurSuppression"},
        {"SurAccederInfoFantome", "ListeRegimeEleveSurAccederInfoFantome"},
        {"SurSauverPointeurs", "ListeRegimeEleveSurSauverPointeurs"},
        {"SurRestaurerPointeurs", "ListeRegimeEleveSurRestaurerPointeurs"}}},
      {"PanelCommentaireRegime", "TPanel", "TabRegime", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
  });
  for (int32_t i = 1; i <= 3; ++i)
    d.push_back({"Commentaire" + std::to_string(i), "TLabel", "PanelCommentaireRegime", Aligner(alTop, 16)});
  return d;
}

const TDescriptionFiche& DescriptionParametre() {
  // Built on the first call and reused: the registration of the form and its constructor share
  // this one description.
  static const TDescriptionFiche d = ConstruireDescriptionParametre();
  return d;
}

using TFicheParam = TFicheParametre;
// Ties the event names of the description to the methods. The link is by text, so the compiler
// does not notice a name spelled differently on the two sides.
const TGestionnairesFiche& GestionnairesParametre() {
  static const TGestionnairesFiche g = {
      {"FormActivate", &TFicheParam::FormActivate},
      {"OngletParametreChanging", &TFicheParam::OngletParametreChanging},
      {"OngletParametreChange", &TFicheParam::OngletParametreChange},
      {"ListeArticlesSurAccederAuPremier", &TFicheParam::ListeArticlesSurAccederAuPremier},
      {"ListeArticlesSurAvancer", &TFicheParam::ListeArticlesSurAvancer},
      {"ListeArticlesSurParseur", &TFicheParam::ListeArticlesSurParseur},
      {"ListeArticlesSurAccederInfoFantome", &TFicheParam::ListeArticlesSurAccederInfoFantome},
      {"ListeArticlesSurAfficherInfos", &TFicheParam::ListeArticlesSurAfficherInfos},
      {"ListeArticlesSurSelection", &TFicheParam::ListeArticlesSurSelection},
      {"ListeArticlesSurSuppression", &TFicheParam::ListeArticlesSurSuppression},
      {"ListeSurSauverPointeurs", &TFicheParam::ListeSurSauverPointeurs},
      {"ListeSurRestaurerPointeurs", &TFicheParam::ListeSurRestaurerPointeurs},
      {"ListeArticlesKeyDown", &TFicheParam::ListeArticlesKeyDown},
      {"ListeRegimeEleveSurAccederAuPremier", &TFicheParam::ListeRegimeEleveSurAccederAuPremier},
      {"ListeRegimeEleveSurAvancer", &TFicheParam::ListeRegimeEleveSurAvancer},
      {"ListeRegimeEleveSurSelection", &TFicheParam::ListeRegimeEleveSurSelection},
      {"ListeRegimeEleveSurSuppression", &TFicheParam::ListeRegimeEleveSurSuppression},
      {"ListeRegimeEleveSurAccederInfoFantome", &TFicheParam::ListeRegimeEleveSurAccederInfoFantome},
      {"ListeRegimeEleveSurSauverPointeurs", &TFicheParam::ListeRegimeEleveSurSauverPointeurs},
      {"ListeRegimeEleveSurRestaurerPointeurs", &TFicheParam::ListeRegimeEleveSurRestaurerPointeurs},
      {"BtnPurgerArticlesClick", &TFicheParam::BtnPurgerArticlesClick},
      {"ModifierCouleurEquivalencesClick", &TFicheParam::ModifierCouleurEquivalencesClick},
  };
  return g;
}

// Any answer other than yes counts as no. It is also handed to the routines that switch a regime's
// meals, which use it to ask the user.
bool QuestionParametre(const std::string& texte) {
  return AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) == reponseOui;
}

}  // namespace

void EnregistrerFicheParametre() {
  EnregistrerDescriptionFiche("FicheParametre", DescriptionParametre(), GestionnairesParametre());
}

// The value lists and their displays are made before the form is built, because the lists may
// paint during the building and their handlers call valeurs_ and regimes_ without a null test.
// gestion_ has no value list until the first tab change, so until then it counts no row.
TFicheParametre::TFicheParametre(TComponent* AOwner)
    : TForm(AOwner),
      valeurs_(std::make_unique<TListeValeursParametre>(GenreParametreCourant)),
      regimes_(std::make_unique<TListeValeursParametre>(ParametreRegimes)),
      gestion_(std::make_unique<TGestionAffichageParametre>()),
      gestionRegimes_(std::make_unique<TGestionAffichageParametre>()) {
  // The lists may paint while they are built: their handlers reach no control before it exists.
  ConstruireFiche(*this, DescriptionParametre(), GestionnairesParametre());
  PanelParametres = &ControleFiche<TPanel>(*this, "PanelParametres");
  OngletParametre = &ControleFiche<TPageControl>(*this, "OngletParametre");
  for (size_t g = 0; g < Onglets.size(); ++g) Onglets[g] = &ControleFiche<TTabSheet>(*this, NOMS_ONGLETS_PARAMETRE[g]);
  PanelArticles = &ControleFiche<TPanel>(*this, "PanelArticles");
  PanelListeArticles = &ControleFiche<TPanel>(*this, "PanelListeArticles");
  ListeArticles = &ControleFiche<TLumStringList>(*this, "ListeArticles");
  LabelArticles = &ControleFiche<TLabel>(*this, "LabelArticles");
  TitreSelectionListeArticles = &ControleFiche<TPanel>(*this, "TitreSelectionListeArticles");
  BtnPurgerArticles = &ControleFiche<TButton>(*this, "BtnPurgerArticles");
  ModifierCouleurEquivalences = &ControleFiche<TButton>(*this, "ModifierCouleurEquivalences");
  PanelFondCommentaire = &ControleFiche<TPanel>(*this, "PanelFondCommentaire");
  for (size_t i = 0; i < L.size(); ++i) L[i] = &ControleFiche<TLabel>(*this, "L" + std::to_string(i + 1));
  ListeRegimeEleve = &ControleFiche<TLumStringList>(*this, "ListeRegimeEleve");
  LabelRegime = &ControleFiche<TLabel>(*this, "LabelRegime");
  for (size_t i = 0; i < Commentaires.size(); ++i)
    Commentaires[i] = &ControleFiche<TLabel>(*this, "Commentaire" + std::to_string(i + 1));
  // The comments take the height of their wrapped text (measured once the form is whole: a
  // measure paints the form, and the lists' handlers need it).
  for (TLabel* l : L) l->SetWordWrap(true), l->SetAutoSize(true);
  for (TLabel* l : Commentaires) l->SetWordWrap(true), l->SetAutoSize(true);
  // Set once, because regimes_ lasts as long as the window; gestion_ is set again at each tab
  // change, when valeurs_ is replaced.
  gestionRegimes_->valeurs = regimes_.get();
  ChoisirCouleur = ChoixCouleurDialogue(this);
  // Answers the type chosen in the selection window, or -1 when the choice was not confirmed or no
  // row is selected. EditerCellule takes any negative answer as giving up the entry.
  ChoisirTypeFiliere = [] {
    if (!ChoisirGenreFiliere() || FicheSelection == nullptr ||
        FicheSelection->ListeSelection->Liste()->DonnerNombreLignesSelectionnees() < 1)
      return -1;
    return int32_t(DonnerNumeroChoisi());
  };
  // Every tab is hidden in teacher mode; the tracks need the statistics by track.
  const bool administration = EstModeAdministration();
  for (size_t g = 0; g < Onglets.size(); ++g) Onglets[g]->SetTabVisible(administration);
  // Must follow the loop, which would otherwise show the tracks' tab again from the administration
  // mode alone.
  Onglets[ParametreFilieres]->SetTabVisible(administration && ParametresBase().GestionFilieres != 0);
}

// The columns hold functions that point to this window, its value lists and its displays. They are
// removed here, before the members they use are destroyed.
TFicheParametre::~TFicheParametre() {
  ListeArticles->SupprimerColonnes();
  ListeRegimeEleve->SupprimerColonnes();
}

// Shows the text of a message key. The beep is used for duplicates, and refusals come without it.
void TFicheParametre::Signaler(const std::string& cle, bool bip) {
  if (bip) Bip();
  AfficherMessage(true, TexteParametre(cle), "", kmAlerte, bmOk);
}

// A kind out of range or a hidden tab leaves the active page as it is. The change handler is
// called by hand in each case, so the tab is filled even when it was already the active one.
void TFicheParametre::ActiverOngletGenre(int32_t Genre) {
  if (Genre >= 0 && Genre < NOMBRE_GENRES_PARAMETRE && Onglets[size_t(Genre)]->TabVisible())
    OngletParametre->SetActivePage(Onglets[size_t(Genre)]);
  OngletParametreChange();
}

// Each activation sets the current tab up again, which empties the shared list's selection. The
// focus goes to that list only for levels, equivalences and tracks.
void TFicheParametre::FormActivate() {
  ActiverOngletGenre(GenreParametreCourant);
  if (GenreParametreCourant == ParametreNiveaux || GenreParametreCourant == ParametreEquivalences ||
      GenreParametreCourant == ParametreFilieres)
    if (ListeArticles->CanFocus()) ListeArticles->SetFocus();
}

// The tab is kept while TerminerSaisieCourante answers true or while the selection window is
// showing. AllowChange is only ever lowered here, so a refusal made earlier stands.
void TFicheParametre::OngletParametreChanging(TComponent*, bool& AllowChange) {
  if (TerminerSaisieCourante(false) || (FicheSelection != nullptr && FicheSelection->Visible())) AllowChange = false;
}

// Finds the kind from the active page and rebuilds what the tab shows. A page that is not one of
// the tabs changes nothing.
void TFicheParametre::OngletParametreChange() {
  TTabSheet* page = OngletParametre->ActivePage();
  int32_t genre = -1;
  for (size_t g = 0; g < Onglets.size(); ++g)
    if (Onglets[g] == page) genre = int32_t(g);
  if (genre < 0) return;
  // Compared with the old kind, hence before the next line. A discipline code held here would
  // otherwise be finished as a track's label; coming back to the same tab keeps the pending text.
  if (uint8_t(genre) != GenreParametreCourant) TListeValeursParametre::AbandonnerCreation();
  GenreParametreCourant = uint8_t(genre);
  // Regimes have their own list and value list, so the shared panel stays on the tab it was on,
  // and valeurs_ keeps the kind shown before.
  if (genre == ParametreRegimes) {
    for (size_t i = 0; i < Commentaires.size(); ++i)
      Commentaires[i]->SetCaption(TexteBaseVersEcran((i > 0 ? "\n" : "") + TexteParametre(i == 0 ? "EcnParametreCommentaireARegime"
                                                : i == 1 ? "EcnParametreCommentaire2Regime" : "EcnParametreCommentaire3Regime")));
    ActualiserListeRegimeEleve();
    return;
  }
  PanelArticles->SetParent(page);
  // The former value list is destroyed here, while the painters of the old columns and gestion_
  // still point to it. Setting gestion_ and declaring the columns again must follow at once,
  // before anything can paint the list.
  valeurs_ = std::make_unique<TListeValeursParametre>(GenreParametreCourant);
  gestion_->valeurs = valeurs_.get();
  InitialiserListeArticles();
  PlacerCommentaires();
  ModifierCouleurEquivalences->SetVisible(genre == ParametreEquivalences);
  // After the rows are read, since the caption counts the values that can go.
  ActualiserBoutonPurgerArticles();
  // The buttons and comments this tab shows take their room, those it hides give theirs back.
  ReplacerControles(*this);
}

// Fills the nine labels for levels, equivalences and tracks. The other kinds of the shared list
// have no comment: the panel is hidden and each label gets an empty entry, so no text of the
// previous tab stays behind.
void TFicheParametre::PlacerCommentaires() {
  const TCommentairesParametre* textes = GenreParametreCourant == ParametreNiveaux        ? &COMMENTAIRES_NIVEAUX
                                         : GenreParametreCourant == ParametreEquivalences ? &COMMENTAIRES_EQUIVALENCES
                                         : GenreParametreCourant == ParametreFilieres     ? &COMMENTAIRES_FILIERES
                                                                                          : nullptr;
  PanelFondCommentaire->SetVisible(textes != nullptr);
  for (size_t i = 0; i < L.size(); ++i) {
    const TCommentaireParametre c = textes != nullptr ? (*textes)[i] : TCommentaireParametre{};
    L[i]->ChangeFont([&](TFont& f) { f.Style = c.Gras ? TFontStyles(fsBold) : TFontStyles(0); });
    L[i]->SetCaption(TexteBaseVersEcran(TexteCommentaireParametre(c)));
  }
}

// Replaces a list's columns by those of a kind. The functions given to the columns keep pointers
// to the list and to valeurs, so both must live until SupprimerColonnes is called; for the shared
// list that is at the next tab change or at the window's destruction.
void TFicheParametre::DeclarerColonnes(TLumStringList& liste, TListeValeursParametre& valeurs,
                                       TGestionAffichageParametre& gestion, uint8_t genre) {
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  liste.ViderSelection();
  liste.SupprimerColonnes();
  TOptionsColonnesTexte options;
  options.Marge = 2;
  options.PeintreCreation = PeintreCreationListeSelection([] { return TListeValeursParametre::TexteCreationEnAttente(); });
  options.Editeur = [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
    EditerCellule(l, col, row, touche, continuer);
  };
  options.PreparerTitre = [](TCanvas& c) {
    c.Font.Style = c.Font.Style | fsBold;
    c.Font.Color = clBlack;
  };
  TListeValeursParametre* v = &valeurs;
  TLumStringList* l = &liste;
  options.PreparerCellule = [v, l](TCanvas& c, const std::string& colonne, uint32_t position) {
    const int32_t ligne = int32_t(position);
    // Both colours are set for each cell, so a red row does not leave its colour to the next one.
    c.Font.Color = v->EstRouge(ligne) ? clRed : clBlack;
    // Grey is only the background of a cell that cannot be edited; a selected row keeps its
    // selection colour instead.
    if (!l->EstLigneDonneeSelectionnee(ligne) && v->EstGrise(ligne, colonne)) c.Brush.Color = RGB(226, 226, 226);
  };
  for (int32_t i = 0; i < d.NombreColonnes; ++i) {
    const TColonneParametre& c = d.Colonnes[size_t(i)];
    if (c.Texte == nullptr) {
      // The equivalence's colour: filled with it; a built-in one marked in black, or white on black.
      const int32_t numero = liste.AjouterColonne(
          c.Nom, c.Largeur, nullptr, nullptr,
          [v](TLumStringList* lst, int32_t, int32_t row, TRect& r, TListLumDrawState) {
            // The list's rows include its title rows: with two fixed rows, list row 2 is value row
            // 1.
            const int32_t ligne = row - lst->FixedRows() + 1;
            if (!v->PositionnerLigne(ligne)) return;
            TCanvas& canvas = lst->Canvas();
            const TColor couleur = TColor(MetaMatiereCourante().Couleur);
            canvas.Brush.Color = couleur;
            canvas.FillRect(r);
            // Only built-in equivalences carry the mark, so a value added by the user is a plain
            // swatch.
            if (MetaMatiereCourante().Utilisateur != 0) return;
            canvas.Font = lst->Font();   // the list's, whatever the title cells left on the canvas
            // ColorToRGB turns a system colour into its real value before the test, so a system
            // colour that is black also gets the white mark.
            canvas.Font.Color = ColorToRGB(couleur) == 0 ? clWhite : clBlack;
            DessinerTexteCellule(canvas, r, 2, 2, TexteCleVersEcran("KorConstBv"),
                                 DT_CENTER | DT_SINGLELINE);
          },
          [this](TLumStringList* lst, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
            EditerCellule(lst, col, row, touche, continuer);
          },
          "");
      // As wide as the built-in mark centred in the list's font: the cell's margins and the room a
      // centred text keeps on its sides.
      if (auto* colonne = dynamic_cast<TInfoColonneCallbacks*>(liste.Colonne(numero)))
        colonne->MesureContenu = [](TLumStringList* lst) {
          // A one-pixel bitmap is enough to measure with: it gives a canvas with the list's font
          // without painting the form.
          TBitmap mesure(1, 1);
          mesure.Canvas().Font = lst->Font();
          return mesure.Canvas().TextWidth(TexteCleVersEcran("KorConstBv")) + 2 * 2 + 4;
        };
      continue;
    }
    // "Nouveau" (or the text held) in the column where a creation starts only.
    TOptionsColonnesTexte optionsColonne = options;
    if (std::string_view(c.Nom) != d.ColonneCreation) optionsColonne.PeintreCreation = nullptr;
    TColonneTexte colonne;
    colonne.Nom = c.Nom;
    colonne.Largeur = c.Largeur;
    colonne.CleTitre = c.Titre;
    colonne.TitreDefaut = TexteBaseVersEcran(TexteParametre(c.Titre));
    DeclarerColonnesTexte(liste, gestion, {colonne}, optionsColonne);
  }
  // Creation: the first column, then the next one when the value spans two.
  liste.DefinirOrdreEdition(NumeroColonneParametre(liste, d.ColonneCreation), 1);
  // Disciplines start in column 1 and go on to column 2, and tracks do the same with the type; an
  // empty name means that a creation ends in its first column.
  if (*d.ColonneCreationSuivante != '\0')
    liste.DefinirOrdreEdition(NumeroColonneParametre(liste, d.ColonneCreationSuivante), 2);
  // Two rows, both fixed, leave only the titles. The data rows are added afterwards by
  // DefinirNombreLignes.
  liste.SetRowCount(2);
  liste.SetFixedRows(2);
  // Multiple selection and two other options stay as the form's description set them; creation,
  // deletion and editing are then switched on. The regimes' list, described without deletion, gets
  // it here and stays without multiple selection.
  const TLumOptions garder = liste.LumOptions() & (AvecMultiSelec | AvecToggle | AvecDeplacement);
  liste.SetLumOptions(TLumOptions(garder | AvecCreation | AvecSuppression | AvecModification));
}

void TFicheParametre::InitialiserListeArticles() {
  SelectionParametre().clear();
  DeclarerColonnes(*ListeArticles, *valeurs_, *gestion_, GenreParametreCourant);
  AjusterListeArticles();
}

// Brings the shared list in line with the base after any change. The order matters: the record
// numbers are read first, the display counts them, the list takes that count, and only then are
// the columns measured and the controls placed. The selection is turned into record numbers last,
// because that uses the new rows.
void TFicheParametre::AjusterListeArticles() {
  valeurs_->Actualiser();
  gestion_->CompterLignes();
  const int32_t lignes = gestion_->NombreLignes;
  ListeArticles->DefinirNombreLignes(lignes, 1, 0);
  // Each column as wide as its longest value; the list's panel follows its columns, and its bars
  // when the rows overflow or the columns pass the room the buttons leave it.
  ListeArticles->ElargirColonnesAuContenu();
  ReplacerControles(*this);
  ListeArticles->InvaliderListe();
  MemoriserSelectionArticles();
  ActualiserTitreListeArticles();
}

// Turns the selected rows into record numbers and updates the colour button and the counter. The
// list may report a selection while the form is being built, before these controls are known,
// hence the null tests. A selected row without a record is left out.
void TFicheParametre::MemoriserSelectionArticles() {
  if (ModifierCouleurEquivalences == nullptr || TitreSelectionListeArticles == nullptr) return;
  std::vector<uint32_t>& selection = SelectionParametre();
  selection.clear();
  for (int32_t n = 1; n <= ListeArticles->DonnerNombreLignesSelectionnees(); ++n)
    if (const uint32_t numero = valeurs_->NumeroLigne(ListeArticles->DonnerLigneSelectionnee(n)); numero != 0)
      selection.push_back(numero);
  ModifierCouleurEquivalences->SetEnabled(!selection.empty());
  TitreSelectionListeArticles->SetCaption(std::to_string(selection.size()));
}

void TFicheParametre::ActualiserTitreListeArticles() {
  if (LabelArticles == nullptr) return;
  // The total comes from the table, not from the rows listed, so it includes the hidden first
  // level that TitreListeParametre takes off again.
  const TTableDomaine& t = OPERATIONS_LISTES_PARAMETRE[GenreParametreCourant].Table();
  const int32_t enregistrements = t.Xi() != nullptr ? int32_t(t.Nombre()) : 0;
  LabelArticles->SetCaption(TexteBaseVersEcran(TitreListeParametre(GenreParametreCourant, valeurs_->NombreLignes(), enregistrements)));
}

// A kind without a purge hides the button; one that has it but has nothing to delete shows it
// disabled. Each row is asked whether it is used, so this belongs after a change and not in a
// paint.
void TFicheParametre::ActualiserBoutonPurgerArticles() {
  const bool purge = *DESCRIPTIONS_LISTES_PARAMETRE[GenreParametreCourant].ClePurgeAucun != '\0';
  BtnPurgerArticles->SetVisible(purge);
  if (!purge) return;
  const int32_t n = valeurs_->NombrePurgeables();
  BtnPurgerArticles->SetCaption(TexteBaseVersEcran(LibellePurgeParametre(GenreParametreCourant, n)));
  BtnPurgerArticles->SetEnabled(n >= 1);
}

namespace {
// The shared selection window, when it shows, lists the regimes again after a change.
void ActualiserSelectionRegimesParametre() {
  if (FicheSelection != nullptr && FicheSelection->Visible())
    FicheSelection->Preparer(30, OuvrirParametresRegimeEleve, false, true);
}
}  // namespace

// The one cell editor of both lists: it finds what the column edits, runs the entry, passes the
// result to the value list, shows any message and reads the rows again. continuer starts false, so
// a plain early return ends the entry and moves to no other cell.
void TFicheParametre::EditerCellule(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                    bool& continuer) {
  continuer = false;
  // The list that calls decides the kind: the regimes' list uses its own value list whatever tab
  // the shared list last showed.
  const bool regimes = liste == ListeRegimeEleve;
  const uint8_t genre = regimes ? uint8_t(ParametreRegimes) : GenreParametreCourant;
  TListeValeursParametre& v = regimes ? *regimes_ : *valeurs_;
  std::string nom;
  // Cells count columns from 0, this routine from 1.
  liste->DonnerNomColonneAPosition(col + 1, nom);
  const TColonneParametre* c = ColonneParametre(genre, nom);
  if (c == nullptr) return;
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre];
  const bool creation = liste->ModeAction() == ModeCreation;
  // Row 0 is what Editer takes as a creation. Otherwise the title rows are taken off: with two of
  // them, list row 4 is value row 3.
  const int32_t ligne = creation ? 0 : row - liste->FixedRows() + 1;
  const bool premier = creation && o.CreerEnDeux != nullptr && nom == d.ColonneCreation;
  const bool second = creation && o.CreerEnDeux != nullptr && nom == d.ColonneCreationSuivante;
  const bool enAttente = !TListeValeursParametre::TexteCreationEnAttente().empty();
  std::string cle;
  TResultatEditionParametre r = TResultatEditionParametre::Refuse;
  switch (c->Edition) {
    case EditionLibelle:
    case EditionCode: {
      if (creation && !premier && !second && (c->Edition == EditionCode || o.Creer == nullptr)) {
        // A regime is created from its label alone, so its code column only lets the entry go on.
        // Other columns that cannot start a creation stop it.
        continuer = c->Edition == EditionCode;  // a code waits for the value to exist
        return;
      }
      // The second column means nothing without a first text held, for instance after the first
      // entry was abandoned.
      if (second && !enAttente) return;
      // Tested before the entry opens, so the user does not type a name that Editer would refuse.
      if (!creation && c->Edition == EditionLibelle && v.EstIntegre(ligne) && *o.CleIntegreRenommage != '\0') {
        Signaler(o.CleIntegreRenommage, false);
        return;
      }
      std::string texte = TexteBaseVersEcran(creation ? std::string() : v.TexteColonne(ligne, nom));
      bool saisi;
      {
        // Opened over the modal selection list, Escape and Enter belong to the entry.
        TGardeSaisieListeSelection garde;
        saisi = SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, c->Longueur, !creation, false, nullptr, touche, texte);
      }
      if (!saisi) {
        // Giving up either column drops the held first text too, so a creation is never left half
        // done.
        if (creation) TListeValeursParametre::AbandonnerCreation();
        liste->InvaliderListe();
        return;
      }
      // Back to the base's encoding before any comparison, since the labels it is compared with
      // are stored that way.
      texte = TexteEcranVersBase(texte);
      if (premier) r = v.CommencerCreation(texte, cle);
      else if (second) r = v.TerminerCreation(texte, 0, cle);
      else if (c->Edition == EditionCode) r = v.EditerCode(ligne, texte, cle);
      else r = v.Editer(ligne, texte, cle);
      // The first half is only held, so there is nothing new to read from the base. The row is
      // repainted to show the held text and the entry goes on to the second column.
      if (premier && r == TResultatEditionParametre::Fait) {
        continuer = true;
        liste->InvaliderLigne(row);
        return;
      }
      break;
    }
    case EditionCouleur: {
      // A new value has no colour to change, and the record must be positioned before its colour
      // is read on the next line.
      if (creation || !v.PositionnerLigne(ligne)) return;
      TColor couleur = TColor(MetaMatiereCourante().Couleur);
      if (!ChoisirCouleur || !ChoisirCouleur(couleur)) return;
      // EditerValeur positions the row again, so the colour reaches the right record even if the
      // lists painted while the colour window was open.
      r = v.EditerValeur(ligne, int32_t(couleur), cle);
      break;
    }
    case EditionTypeFiliere: {
      // In a creation the type is the second column, so a label must already be held.
      if (creation && !enAttente) return;
      if (!creation && v.EstIntegre(ligne)) {
        Signaler(o.CleIntegreRenommage, false);
        return;
      }
      const int32_t type = ChoisirTypeFiliere ? ChoisirTypeFiliere() : -1;
      if (type < 0) {
        if (creation) TListeValeursParametre::AbandonnerCreation();
        liste->InvaliderListe();
        return;
      }
      // The held label supplies the text of a new track; only the type is passed.
      r = creation ? v.TerminerCreation("", type, cle) : v.EditerValeur(ligne, type, cle);
      ActualiserOngletCourant(false, 0);
      break;
    }
    case EditionRepasMidi:
    case EditionRepasSoir:
    case EditionInternat: {
      // These cells take no typed text: the edit switches the value of the positioned regime. The
      // two meal routines receive the question to ask the user; the boarding one asks none.
      if (creation || !v.PositionnerLigne(ligne)) return;
      const bool fait = c->Edition == EditionInternat ? InverserInternatRegimeEleve()
                        : c->Edition == EditionRepasMidi ? InverserRepasMidiRegimeEleve(&QuestionParametre)
                                                         : InverserRepasSoirRegimeEleve(&QuestionParametre);
      r = fait ? TResultatEditionParametre::Fait : TResultatEditionParametre::Refuse;
      break;
    }
    default:
      return;
  }
  // A duplicate beeps and shows its key. A refusal shows a message only when it has a key, so a
  // write that failed without a reason stays silent.
  if (r == TResultatEditionParametre::Double) Signaler(cle, true);
  else if (r == TResultatEditionParametre::Refuse && !cle.empty()) Signaler(cle, false);
  if (regimes) {
    ActualiserListeRegimeEleve();
    if (c->Edition == EditionLibelle) ActualiserSelectionRegimesParametre();
  } else {
    AjusterListeArticles();
    ActualiserBoutonPurgerArticles();
  }
  // The entry moves on only after a success confirmed by a key; after an error, or an entry ended
  // without a key, it stays where it is.
  continuer = r == TResultatEditionParametre::Fait && touche != tvAucune;
}

bool TFicheParametre::ListeArticlesSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  return valeurs_->PositionnerLigne(c.Y - l->FixedRows() + 1);
}

// Positions by row number instead of stepping on from the previous record, so the row is right
// even if another routine moved the table in between.
bool TFicheParametre::ListeArticlesSurAvancer(TLumCustomAbstractList* l, TListCoord c) {
  return valeurs_->PositionnerLigne(c.Y - l->FixedRows() + 1);
}

// Search by typing: the walk over the labels moves the table, so its position is kept around it.
// The list expects -1 when no label is at or after the text, where LigneDuTexte answers 0.
int32_t TFicheParametre::ListeArticlesSurParseur(TLumCustomAbstractList*, const std::string& texte) {
  TTableDomaine::TPosition position(OPERATIONS_LISTES_PARAMETRE[GenreParametreCourant].Table());
  const int32_t ligne = valeurs_->LigneDuTexte(TexteEcranVersBase(texte));
  return ligne >= 1 ? ligne : -1;
}

// Gives the label of the first selected value, whatever their number. The record is read by number
// and may have been deleted since the selection was made, hence the existence test; the table's
// position is kept.
std::string TFicheParametre::ListeArticlesSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t) {
  const std::vector<uint32_t>& selection = SelectionParametre();
  if (selection.empty()) return {};
  TTableDomaine& t = OPERATIONS_LISTES_PARAMETRE[GenreParametreCourant].Table();
  TTableDomaine::TPosition position(t);
  if (!t.Existe(selection.front()) || !LireArticleXi(t.Xi(), selection.front())) return {};
  return TexteBaseVersEcran(OPERATIONS_LISTES_PARAMETRE[GenreParametreCourant].Libelle());
}

void TFicheParametre::ListeArticlesSurAfficherInfos(TLumCustomAbstractList*) { ActualiserTitreListeArticles(); }

void TFicheParametre::ListeArticlesSurSelection(TLumCustomAbstractList*) { MemoriserSelectionArticles(); }

// Deletes only the first selected row; several rows go through the Delete key. An empty key also
// covers a question answered no, so the selection is cleared and the rows read again in that case
// too.
void TFicheParametre::ListeArticlesSurSuppression(TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() == 0) return;
  const std::string cle = valeurs_->Supprimer(l->DonnerLigneSelectionnee(1));
  if (!cle.empty()) {
    Signaler(cle, false);
    return;
  }
  l->ViderSelection();
  AjusterListeArticles();
  ActualiserBoutonPurgerArticles();
}

// Saves the positions of the base's tables so that the list can move them freely; each call must
// be matched by the restoring one below, or the saved positions pile up.
void TFicheParametre::ListeSurSauverPointeurs(TLumCustomAbstractList*) { EmpilerPositionsBase(); }
void TFicheParametre::ListeSurRestaurerPointeurs(TLumCustomAbstractList*) { DepilerPositionsBase(); }

void TFicheParametre::ListeArticlesKeyDown(TComponent*, uint16_t& Key, TShiftState Shift) {
  // Ctrl+A selects each row. The key is set to 0 so that the list does not act on it as well, and
  // the selection is emptied first so that no row is added twice.
  if ((Shift & ssCtrl) && (Key == 'A' || Key == 'a')) {
    Key = 0;
    ListeArticles->ViderSelection();
    for (int32_t ligne = 1; ligne <= valeurs_->NombreLignes(); ++ligne) ListeArticles->AjouterLigneSelectionnee(ligne);
    AjusterListeArticles();
    return;
  }
  // Levels, equivalences and tracks delete a whole selection here. For the other kinds the key is
  // left untouched.
  if (Key != VK_DELETE || OPERATIONS_LISTES_PARAMETRE[GenreParametreCourant].SupprimerListe == nullptr) return;
  Key = 0;
  std::vector<int32_t> lignes;
  for (int32_t n = 1; n <= ListeArticles->DonnerNombreLignesSelectionnees(); ++n)
    lignes.push_back(ListeArticles->DonnerLigneSelectionnee(n));
  if (lignes.empty()) return;
  // An empty answer from SupprimerSelection has two meanings; this count separates a declined
  // question from a deletion that took each value.
  const int32_t avant = valeurs_->NombreLignes();
  const std::vector<int32_t> gardees = valeurs_->SupprimerSelection(lignes);
  // Not confirmed: nothing went and the selection stays.
  if (gardees.empty() && valeurs_->NombreLignes() == avant) return;
  ListeArticles->ViderSelection();
  // The rows come already renumbered. Those that could not be deleted stay selected, so the user
  // sees which ones they are.
  for (int32_t l : gardees) ListeArticles->AjouterLigneSelectionnee(l);
  AjusterListeArticles();
  ActualiserBoutonPurgerArticles();
}

void TFicheParametre::BtnPurgerArticlesClick() {
  if (!QuestionParametre(TexteParametre(DESCRIPTIONS_LISTES_PARAMETRE[GenreParametreCourant].ClePurgeQuestion))) return;
  valeurs_->Purger();
  // Rows shift when values go, so a selection kept by row would point to other values.
  ListeArticles->ViderSelection();
  AjusterListeArticles();
  ActualiserBoutonPurgerArticles();
}

void TFicheParametre::ModifierCouleurEquivalencesClick() {
  // A copy, because refreshing the list rewrites the shared selection, and a paint or an event
  // while the colour window is open could do so in the middle of the work.
  const std::vector<uint32_t> selection = SelectionParametre();
  if (selection.empty() || !ChoisirCouleur) return;
  TColor couleur = clWhite;
  {
    TTableDomaine::TPosition position(TableMetaMatiere());
    // The colour window opens on the colour of the first selected value, or on white when that
    // record cannot be read.
    if (LireArticleXi(TableMetaMatiere().Xi(), selection.front())) couleur = TColor(MetaMatiereCourante().Couleur);
  }
  if (!ChoisirCouleur(couleur)) return;
  for (uint32_t numero : selection) {
    // The position is kept around each record, and a value deleted in the meantime is passed over
    // without stopping the others.
    TTableDomaine::TPosition position(TableMetaMatiere());
    if (TableMetaMatiere().Existe(numero) && LireArticleXi(TableMetaMatiere().Xi(), numero))
      ModifierCouleurMetaMatiere(uint32_t(couleur));
  }
  AjusterListeArticles();
}

// ---------------------------------------------------------------- regimes

void TFicheParametre::ActualiserListeRegimeEleve() {
  TLumStringList& l = *ListeRegimeEleve;
  // True when the list has no column yet. They are declared once only: regimes_ is not replaced as
  // valeurs_ is, so the functions the columns hold stay valid.
  const bool colonnes = l.DonnerNombreColonnes() == 0;
  if (colonnes) DeclarerColonnes(l, *regimes_, *gestionRegimes_, ParametreRegimes);
  // The numbers must be read before the display counts them, and counted before the list takes its
  // size.
  regimes_->Actualiser();
  gestionRegimes_->CompterLignes();
  l.DefinirNombreLignes(gestionRegimes_->NombreLignes, 1, 0);
  ReplacerControles(*this);
  l.InvaliderListe();
  LabelRegime->SetCaption(TexteBaseVersEcran(TexteParametre("EcnparametreRegimes")) + " " +
                          std::to_string(regimes_->NombreLignes()));
}

bool TFicheParametre::ListeRegimeEleveSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  return regimes_->PositionnerLigne(c.Y - l->FixedRows() + 1);
}

bool TFicheParametre::ListeRegimeEleveSurAvancer(TLumCustomAbstractList* l, TListCoord c) {
  return regimes_->PositionnerLigne(c.Y - l->FixedRows() + 1);
}

// Leaves the regime table on the selected record for whatever reads the current regime next.
void TFicheParametre::ListeRegimeEleveSurSelection(TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() > 0) regimes_->PositionnerLigne(l->DonnerLigneSelectionnee(1));
}

void TFicheParametre::ListeRegimeEleveSurSuppression(TLumCustomAbstractList* l) {
  if (l->DonnerNombreLignesSelectionnees() == 0) return;
  // Supprimer gives no key for a regime in any case, so the number of records is what tells a
  // deletion from a question answered no. A table that is not open counts as 0 both times.
  const uint32_t avant = TableRegimeEleve().Xi() ? TableRegimeEleve().Nombre() : 0;
  regimes_->Supprimer(l->DonnerLigneSelectionnee(1));
  if ((TableRegimeEleve().Xi() ? TableRegimeEleve().Nombre() : 0) == avant) return;
  l->ViderSelection();
  ActualiserListeRegimeEleve();
  // A deleted regime may still be shown in a pupil's identity screen, so that screen is refreshed
  // when its hook is set.
  if (const auto& eleve = CrochetsEcrans().ActualiserFicheInfosEleveIdentite) eleve();
  ActualiserSelectionRegimesParametre();
}

std::string TFicheParametre::ListeRegimeEleveSurAccederInfoFantome(TLumCustomAbstractList* l, int32_t, int32_t) {
  if (l->DonnerNombreLignesSelectionnees() == 0) return {};
  TTableDomaine::TPosition position(TableRegimeEleve());
  return TexteBaseVersEcran(regimes_->Texte(l->DonnerLigneSelectionnee(1)));
}

// Only the regime table is kept, unlike the shared list, which saves the positions of the whole
// base.
void TFicheParametre::ListeRegimeEleveSurSauverPointeurs(TLumCustomAbstractList*) {
  EmpilerPositionXi(TableRegimeEleve().Xi());
}
void TFicheParametre::ListeRegimeEleveSurRestaurerPointeurs(TLumCustomAbstractList*) {
  DepilerPositionXi(TableRegimeEleve().Xi());
}

// ---------------------------------------------------------------- docking

int32_t AfficherFicheParametre(TWinControl* Panel, int32_t Genre) {
  // Compared before the current kind is overwritten below.
  const bool memeGenre = Genre == GenreParametreCourant;
  // The selection as the screen left it: setting the tab up empties it.
  const std::vector<uint32_t> selection = SelectionParametre();
  if (Genre >= 0 && Genre < NOMBRE_GENRES_PARAMETRE) GenreParametreCourant = uint8_t(Genre);
  // A window closed earlier may still be waiting for its release. It is taken off that queue and
  // deleted here, so the queue does not free it a second time and a new window is built.
  if (FicheParametre != nullptr && RetirerFicheALiberer(FicheParametre)) {
    delete FicheParametre;
    FicheParametre = nullptr;
  }
  if (FicheParametre == nullptr) FicheParametre = new TFicheParametre(&Application());
  const bool fenetreSelection = FicheSelection != nullptr && FicheSelection->Visible();
  // Moving the panel into its host can disturb the selection window's state, so that state is kept
  // before the move and put back after it.
  if (fenetreSelection) MemoriserEtatSelection();
  if (Panel != nullptr) FicheParametre->PanelParametres->SetParent(Panel);
  if (fenetreSelection) RestaurerEtatSelection();
  FicheParametre->ActiverOngletGenre(Genre);
  // A place is given back only when the same kind is opened again and exactly one value was
  // selected; otherwise the answer is 0.
  if (!memeGenre || selection.size() != 1) return 0;
  TTableDomaine& t = OPERATIONS_LISTES_PARAMETRE[GenreParametreCourant].Table();
  if (t.Xi() == nullptr) return 0;
  const std::vector<uint32_t> numeros = t.Numeros(2);
  for (size_t i = 0; i < numeros.size(); ++i)
    if (numeros[i] == selection.front()) return int32_t(i + 1);
  return 0;
}

// The panel goes back into its own form before the release, so that the host does not keep it. The
// form is queued and not deleted because this may be called from one of its own events; the kind
// and the selection stay for the next opening.
void FermerFicheParametre() {
  if (FicheParametre == nullptr) return;
  FicheParametre->PanelParametres->SetParent(FicheParametre);
  AjouterFicheALiberer(FicheParametre, FicheParametre);
}

}  // namespace korvale
