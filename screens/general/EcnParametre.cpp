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
#include "screens/general/TexteEnAttente.h"
#include "screens/people/EcnRegimeEleve.h"

namespace korvale {

namespace {

std::string NomNiveauParametre() { return NiveauCourant().Nom.Lire(); }
std::string NomNiveauAvecRangParametre() { return DonnerNomNiveau(true); }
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

bool RegimeUtiliseParametre() { return EstRegimeEleveUtilise(TableRegimeEleve().NumeroCourant()); }
bool SupprimerRegimeParametre() {
  SupprimerRegimeEleve();
  return true;
}
bool RenommerRegimeParametre(std::string_view texte) { return RenommerRegimeEleve(texte); }
bool CodeRegimeParametre(std::string_view code) { return ModifierCodeSconetRegimeEleve(CodeRegimeSaisi(code)); }

std::string LibelleFiliereParametre() { return FiliereCourante().Libelle.Lire(); }
bool RenommerFiliereParametre(std::string_view texte) {
  TArticleFiliere a = FiliereCourante();
  a.Libelle.Ecrire(texte);
  return ModifierFiliere(a);
}
bool CreerFiliereParametre(std::string_view libelle, std::string_view, int32_t genre) {
  return genre >= 0 && genre <= 2 && CreerFiliere(uint8_t(genre), libelle, "");
}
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
bool CreerDisciplineParametre(std::string_view code, std::string_view libelle, int32_t) {
  return CreerDiscipline(code, libelle);
}
bool CodeDisciplineExisteParametre(std::string_view code) {
  TTableDomaine::TPosition position(TableDiscipline());
  return RechercherDisciplineParCode(code);
}

std::string LibelleMentionParametre() { return MentionCourante().Libelle.Lire(); }
bool SupprimerMentionParametre() { return SupprimerMention(false, 0); }
bool RenommerMentionParametre(std::string_view texte) { return ModifierLibelleMention(texte, 0); }
bool CreerMentionParametre(std::string_view texte) { return CreerMention(texte, 0); }

// Trimmed of leading and trailing blanks.
std::string SansBlancsParametre(std::string_view t) {
  const size_t d = t.find_first_not_of(' ');
  if (d == std::string_view::npos) return {};
  return std::string(t.substr(d, t.find_last_not_of(' ') - d + 1));
}

// The first text of a creation over two columns, kept from one opening of the screen to the next.
TTexteEnAttente& CreationEnAttenteParametre() {
  static TTexteEnAttente attente;
  return attente;
}

}  // namespace

const std::array<TDescriptionListeParametre, NOMBRE_GENRES_PARAMETRE> DESCRIPTIONS_LISTES_PARAMETRE = {{
    {"EcnParametreNiveaux", "EcnParametreNiveaux",
     {{{"1", 120, "KorConstLibelle", 10, &NomNiveauAvecRangParametre, GriseIntegre}}}, 1, "1", "", 10, 1,
     "EcnParametreSupprimerNiveauxNonUtilises", "EcnParametreSupprimerNiveauNonUtilise",
     "EcnParametreNiveauxNonUtilises", RougeInutilise},
    {"EcnParametreMatieresEquivalence", "EcnParametreEquivalences",
     {{{"1", 20, "", 0, nullptr, GriseJamais},
       {"2", 155, "KorConstLibelle", 30, &LibelleEquivalenceParametre, GriseIntegre},
       {"3", 125, "EcnParametreLibelleLong", 0, &LibelleLongEquivalenceParametre, GriseToujours}}},
     3, "2", "1", 30, 0, "EcnParametreSupprimerEquivalencesNonUtilisees", "EcnParametreSupprimerEquivalenceNonUtilisee",
     "EcnParametreEquivalencesNonUtilisees", RougeInutilise},
    {"EcnParametreRegimeEleve", "",
     {{{"1", 40, "EcnRegimeEleveCode", 2, &TexteCodeRegimeEleve, GriseJamais},
       {"2", 260, "KorConstLibelle", 50, &TexteLibelleRegimeEleve, GriseJamais},
       {"3", 48, "KorEnumerationRMidi", 0, &TexteRepasMidiRegimeEleve, GriseJamais},
       {"4", 45, "KorEnumerationRSoir", 0, &TexteRepasSoirRegimeEleve, GriseJamais},
       {"5", 35, "KorEnumerationInt", 0, &TexteInternatRegimeEleve, GriseJamais}}},
     5, "2", "", 50, 0, "", "", "", RougeJamais},
    {"EcnParametreFilieres", "EcnParametreFilieres",
     {{{"1", 170, "KorConstLibelle", 80, &LibelleFiliereParametre, GriseJamais},
       {"2", 150, "EcnParametreTypeEtablissement", 0, &DonnerLibelleTypeFiliereCourante, GriseJamais}}},
     2, "1", "2", 80, 0, "", "", "", RougeInutilise},
    {"EcnParametreDiscipline", "EcnParametreDisciplines",
     {{{"1", 80, "KorConstCode", 8, &DonnerCodeDiscipline, GriseJamais},
       {"2", 180, "KorConstLibelle", 15, &LibelleDisciplineParametre, GriseJamais}}},
     2, "1", "2", 15, 0, "EcnParametreSupprimerDisciplinexNonUtilises", "EcnParametreSupprimerDisciplineNonUtilise",
     "EcnParametreDisciplinexNonUtilises", RougeInutilise},
    {"EcnParametreMentions", "EcnParametreMentions",
     {{{"1", 500, "KorConstLibelle", 150, &LibelleMentionParametre, GriseJamais}}}, 1, "1", "", 150, 0, "", "", "",
     RougeUtilise},
}};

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

TListeValeursParametre::TListeValeursParametre(uint8_t genre) : genre_(genre) { Actualiser(); }

void TListeValeursParametre::Actualiser() {
  numeros_.clear();
  if (genre_ >= NOMBRE_GENRES_PARAMETRE) return;
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  if (o.Table == nullptr || o.Table().Xi() == nullptr) return;
  numeros_ = o.Table().Numeros(2);
  const size_t saut = DESCRIPTIONS_LISTES_PARAMETRE[genre_].SauterPremier;
  numeros_.erase(numeros_.begin(), numeros_.begin() + std::min(saut, numeros_.size()));
}

int32_t TListeValeursParametre::NombreEnregistrements() const { return NombreLignes(); }

uint32_t TListeValeursParametre::NumeroLigne(int32_t ligne) const {
  return ligne >= 1 && ligne <= NombreLignes() ? numeros_[size_t(ligne - 1)] : 0;
}

bool TListeValeursParametre::PositionnerLigne(int32_t ligne) const {
  const uint32_t n = NumeroLigne(ligne);
  const TTableDomaine& t = OPERATIONS_LISTES_PARAMETRE[genre_].Table();
  return n != 0 && t.Existe(n) && LireArticleXi(t.Xi(), n);
}

std::string TListeValeursParametre::Texte(int32_t ligne) const {
  return PositionnerLigne(ligne) ? OPERATIONS_LISTES_PARAMETRE[genre_].TexteAffiche() : std::string();
}

bool TListeValeursParametre::EstUtilise(int32_t ligne) const {
  return PositionnerLigne(ligne) && OPERATIONS_LISTES_PARAMETRE[genre_].EstUtilise();
}

bool TListeValeursParametre::EstIntegre(int32_t ligne) const {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  return o.EstIntegre != nullptr && PositionnerLigne(ligne) && o.EstIntegre();
}

int32_t TListeValeursParametre::NombrePurgeables() const {
  int32_t n = 0;
  for (int32_t l = 1; l <= NombreLignes(); ++l)
    if (!EstIntegre(l) && !EstUtilise(l)) ++n;
  return n;
}

std::string TListeValeursParametre::Supprimer(int32_t ligne) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  if (!PositionnerLigne(ligne)) return {};
  const bool integre = o.EstIntegre != nullptr && o.EstIntegre();
  if (integre && o.IntegreAvantUtilise != 0) return o.CleIntegreSuppression;
  if (o.EstUtilise()) {
    if (*o.CleUtilise != '\0') return o.CleUtilise;
    const std::string question = Traduire(o.CleQuestionUtilise) + "\n" + Traduire("KorAffInfosEleveIdentConfirmerSuppressionRegime");
    if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return {};
    if (!PositionnerLigne(ligne)) return {};
  } else if (integre) {
    return o.CleIntegreSuppression;
  }
  o.Supprimer();
  Actualiser();
  return {};
}

void TListeValeursParametre::Purger() {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  if (o.Purger == nullptr) return;
  o.Purger();
  Actualiser();
}

std::vector<int32_t> TListeValeursParametre::SupprimerSelection(const std::vector<int32_t>& lignes) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  std::vector<int32_t> gardees;
  if (o.SupprimerListe == nullptr) return gardees;
  TListeNumerosLocale liste;
  for (int32_t l : lignes)
    if (const uint32_t n = NumeroLigne(l); n != 0) AjouterDansListeNumeros(n, liste.liste);
  const bool confirme = o.SupprimerListe(liste.liste);
  Actualiser();
  if (!confirme) return gardees;
  for (uint32_t i = 1; i <= liste.liste.nombre; ++i) {
    const uint32_t n = DonnerElementListeNumeros(liste.liste, i);
    for (int32_t l = 1; l <= NombreLignes(); ++l)
      if (NumeroLigne(l) == n) gardees.push_back(l);
  }
  return gardees;
}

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
    if (o.Libelle() == texte) return TResultatEditionParametre::Fait;
  } else if (o.Creer == nullptr) {
    return TResultatEditionParametre::Refuse;
  }
  // Unique without case among all the table's records, the hidden one included.
  const uint32_t courant = ligne >= 1 ? o.Table().NumeroCourant() : 0;
  bool double_ = texte.empty();
  if (o.LibelleUnique != 0) o.Table().Parcourir([&] {
    double_ = double_ || (o.Table().NumeroCourant() != courant && ComparerTextesSansCasse(o.Libelle(), texte) == 0);
    return double_;
  });
  if (courant != 0) PositionnerLigne(ligne);
  const bool fait = !double_ && (ligne >= 1 ? o.Renommer(texte) : o.Creer(texte));
  Actualiser();
  if (!fait) {
    cle = o.CleDouble;
    return TResultatEditionParametre::Double;
  }
  return TResultatEditionParametre::Fait;
}

int32_t TListeValeursParametre::LigneDuTexte(std::string_view saisi) const {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  const std::string texte(saisi.substr(0, std::min<size_t>(saisi.size(), size_t(DESCRIPTIONS_LISTES_PARAMETRE[genre_].LongueurLibelle))));
  for (int32_t l = 1; l <= NombreLignes(); ++l)
    if (PositionnerLigne(l) && ComparerTextesSansCasse(o.Libelle(), texte) >= 0) return l;
  return 0;
}

std::string TListeValeursParametre::TexteColonne(int32_t ligne, std::string_view colonne) const {
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre_];
  for (int32_t i = 0; i < d.NombreColonnes; ++i) {
    const TColonneParametre& c = d.Colonnes[size_t(i)];
    if (colonne == c.Nom) return c.Texte != nullptr && PositionnerLigne(ligne) ? c.Texte() : std::string();
  }
  return {};
}

bool TListeValeursParametre::EstRouge(int32_t ligne) const {
  const uint8_t rouge = DESCRIPTIONS_LISTES_PARAMETRE[genre_].Rouge;
  return rouge != RougeJamais && PositionnerLigne(ligne) && EstUtilise(ligne) == (rouge == RougeUtilise);
}

bool TListeValeursParametre::EstGrise(int32_t ligne, std::string_view colonne) const {
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre_];
  for (int32_t i = 0; i < d.NombreColonnes; ++i)
    if (colonne == d.Colonnes[size_t(i)].Nom)
      return d.Colonnes[size_t(i)].Grise == GriseToujours || (d.Colonnes[size_t(i)].Grise == GriseIntegre && EstIntegre(ligne));
  return false;
}

TResultatEditionParametre TListeValeursParametre::CommencerCreation(std::string_view saisi, std::string& cle) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  cle.clear();
  CreationEnAttenteParametre().Abandonner();
  if (o.CreerEnDeux == nullptr) return TResultatEditionParametre::Refuse;
  const std::string texte = SansBlancsParametre(saisi);
  if (texte.empty()) return TResultatEditionParametre::Refuse;
  if (!CreationEnAttenteParametre().Saisir(texte, size_t(o.LongueurPremier), o.PremierExiste)) {
    cle = o.CleDouble;
    return TResultatEditionParametre::Double;
  }
  return TResultatEditionParametre::Fait;
}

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

TResultatEditionParametre TListeValeursParametre::EditerValeur(int32_t ligne, int32_t valeur, std::string& cle) {
  const TOperationsListeParametre& o = OPERATIONS_LISTES_PARAMETRE[genre_];
  cle.clear();
  if (o.ModifierValeur == nullptr || !PositionnerLigne(ligne)) return TResultatEditionParametre::Refuse;
  if (o.ValeurIntegreLibre == 0 && o.EstIntegre != nullptr && o.EstIntegre()) {
    cle = o.CleIntegreRenommage;
    return TResultatEditionParametre::Refuse;
  }
  const bool fait = o.ModifierValeur(valeur);
  Actualiser();
  return fait ? TResultatEditionParametre::Fait : TResultatEditionParametre::Refuse;
}

std::string LibellePurgeParametre(uint8_t genre, int32_t nombre) {
  if (genre >= NOMBRE_GENRES_PARAMETRE) return {};
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  if (*d.ClePurgeAucun == '\0') return {};
  if (nombre <= 0) return Traduire(d.ClePurgeAucun);
  if (nombre == 1) return Traduire(d.ClePurgeUn);
  return Traduire("EcnParametreSupprimerLes") + " " + std::to_string(nombre) + " " + Traduire(d.ClePurgePlusieurs);
}

std::string TitreListeParametre(uint8_t genre, int32_t lignes, int32_t enregistrements) {
  if (genre >= NOMBRE_GENRES_PARAMETRE) return {};
  const TDescriptionListeParametre& d = DESCRIPTIONS_LISTES_PARAMETRE[genre];
  if (d.SauterPremier != 0 && enregistrements > 0) --enregistrements;
  return Traduire(d.CleTitre) + " : " + std::to_string(lignes) + " / " + std::to_string(enregistrements);
}

std::string CodeRegimeSaisi(std::string_view code) {
  std::string c(code.substr(0, std::min<size_t>(code.size(), 2)));
  if (c.size() == 1) c += ' ';
  return c;
}

}  // namespace korvale
