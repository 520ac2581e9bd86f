/*
 * Keeps a table's indexes in step with its stored values. A write compares the incoming article
 * with the stored row field by field, withdraws the row from the indexes concerned, copies the
 * values and indexes it again. Rows count from 0 and numbers from 1, so the code converts with
 * plus or minus one, and kAucuneLigne stands for none in both. Lookups by rank and traversals go
 * through an index chosen by position. Once a verification list exists, writes and deletions
 * maintain it, so that Verifier knows what to visit next.
 */
#include "database/objects/TableBase.h"

#include "database/objects/Article.h"
#include "database/objects/Referentiel.h"
#include "database/objects/Transitoires.h"
#include "foundation/objects/Resultat.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/text/Traceur.h"

namespace korvale {

const TEvenementsTable& DonnerEvenementsTable() {
  static const TEvenementsTable evenements = [] {
    TEvenementsTable e{};
    e.AvantEcritureArticle = TObjetAbonnant::DonnerNouvelEventId();
    e.ApresEcritureArticle = TObjetAbonnant::DonnerNouvelEventId();
    e.AvantSuppressionArticle = TObjetAbonnant::DonnerNouvelEventId();
    e.ApresSuppressionArticle = TObjetAbonnant::DonnerNouvelEventId();
    return e;
  }();
  return evenements;
}

TTable::TTable(TClasse classeArticle, bool declarerLesIndex, TObject* base)
    : TCustomTable(classeArticle, base, false) {
  Construire(declarerLesIndex);
}

TTable::TTable(TClasse classeArticle, const std::vector<TDescriptionChamp>& champs, bool declarerLesIndex,
               TObject* base)
    : TCustomTable(classeArticle, base, champs, false) {
  Construire(declarerLesIndex);
}

void TTable::Construire(bool declarerLesIndex) {
  // Without this step the table has no index at all: operations on index 0 report
  // kErreurIndexInexistant until AjouterIndex is called.
  if (!declarerLesIndex) return;
  // Must be the first index added: position 0 is the one DetecterDoublon passes over and the one
  // that traces, descriptions and Verifier walk.
  AjouterIndex("Index0", {}, kUniciteSans);
  DeclarerIndex();
  if (auto declarer = DonnerOperationsClasseArticle(ClasseArticle()).DeclarerIndex) declarer(this);
  // Counted after the hook and the class's own declarations, so that both are protected. With
  // Index0 and two others the count is 3: SupprimerIndex refuses 0 to 2, and the next AjouterIndex
  // returns 3.
  nombreIndexDeclares_ = NombreIndex();
}

TTable::~TTable() = default;

// The list and the indexes are freed before the base class does its own teardown. Slots emptied by
// SupprimerIndex are null, hence the test in the loop.
void TTable::BeforeDestruction() noexcept {
  etat_ = EI_Detruite;
  if (verification_) verification_->Free();
  verification_ = nullptr;
  for (TIndex* index : index_)
    if (index) index->Free();
  index_.clear();
  TCustomTable::BeforeDestruction();
}

// Null means either a number out of range or a slot whose index was freed, so callers test the
// pointer even for a number below NombreIndex.
TIndex* TTable::DonnerIndex(int32_t no) const {
  return no >= 0 && no < NombreIndex() ? index_[static_cast<size_t>(no)] : nullptr;
}

void TTable::CreerArticlesParDefaut() {
  if (auto creer = DonnerOperationsClasseArticle(ClasseArticle()).CreerArticlesParDefaut) creer(this);
}

// The number returned is the position in index_. An exception while the index is being made is
// turned into kAucuneLigne, and no error code is set here.
int32_t TTable::AjouterIndex(const std::string& nom, const std::vector<TDefinitionCle>& definition, uint8_t unicite) {
  try {
    index_.push_back(Creer<TIndex>(nom, unicite, definition, this));
    return NombreIndex() - 1;
  } catch (...) {
    return kAucuneLigne;
  }
}

void TTable::SupprimerIndex(int32_t no) {
  if (no < nombreIndexDeclares_ || no >= NombreIndex()) return;
  if (TIndex* index = index_[static_cast<size_t>(no)]) index->Free();
  // The slot is emptied, not erased, so that later indexes keep their numbers: with five indexes,
  // removing number 3 leaves number 4 where it was and NombreIndex at 5.
  index_[static_cast<size_t>(no)] = nullptr;
}

void TTable::AffecterEtat(uint8_t etat) {
  if (etat == etat_) return;
  for (TIndex* index : index_) {
    if (!index) continue;
    index->AffecterEtat(etat);
    if (index->Etat() != etat) {
      DefinirCodeErreur(kErreurTriIndex);
      return;
    }
  }
  // Set only once the indexes present have accepted the state. After a failure the table keeps its
  // former state, so a second call with the same value tries again instead of leaving at the first
  // test.
  etat_ = etat;
}

bool TTable::DetecterDoublon(TArticle* article, int32_t ligne, const TEnsembleChamps& changements) {
  // Starts at 1 because Construire makes Index0 with an empty key and kUniciteSans, so it has no
  // duplicate to report.
  for (size_t n = 1; n < index_.size(); ++n)
    if (index_[n] && index_[n]->DetecterDoublon(article, ligne, changements)) return true;
  return false;
}

// ligne is read and written: kAucuneLigne asks for a creation and receives the new row, or is put
// back to kAucuneLigne if indexing fails. Values are read straight from the columns of the
// article's own table, at the article's row, so the article may belong to another table. A null
// article or one without a table gives false with no error code.
bool TTable::EcrireArticle(TArticle* article, int32_t& ligne) {
  if (!article || !article->Table()) return false;
  TCustomTable* source = article->Table();
  const int32_t ligneSource = article->Ligne();
  const bool creation = ligne == kAucuneLigne;
  // Writing into a row that is not live would put a dead row into the indexes.
  if (!creation && !EstNumeroValide(ligne)) {
    DefinirCodeErreur(kErreurArticleInexistant);
    return false;
  }
  // The fields that change (every stored field on creation).
  TEnsembleChamps changements;
  std::vector<TCustomChamp*> aCopier;
  for (int32_t n = 0; n < NombreChamps() && n < 256; ++n) {
    TCustomChamp* champ = DonnerChamp(n);
    // Fields are paired by number alone, so both tables must number their fields alike. A field
    // the source lacks is left as it is.
    TCustomChamp* autre = source->DonnerChamp(n);
    if (champ->EstCalcule() || !autre) continue;
    if (!creation && champ->Comparer(autre, ligneSource, ligne, 0, nullptr) == 0) continue;
    changements.Ajouter(n);
    aCopier.push_back(champ);
  }
  // This also ends a creation that has no field to copy: the answer is true but ligne stays
  // kAucuneLigne, which is why CreerArticle tests both.
  if (changements.EstVide()) return true;
  if (etat_ != EI_EnChargement && DetecterDoublon(article, ligne, changements)) {
    DefinirCodeErreur(kErreurDoublon);
    return false;
  }
  if (creation) {
    ligne = CreerLigne();
  } else {
    // Done before the values are copied, while the columns still hold the old keys. An index on
    // fields 1 and 2 is left alone when only field 4 changes.
    for (TIndex* index : index_)
      if (index && index->ChampsConcernes().Rencontre(changements)) index->Desindexer(ligne, changements, false);
  }
  const TEvenementsTable& evenements = DonnerEvenementsTable();
  // Subscribers run while a modified row still holds its old values but has already left the
  // indexes concerned; on a creation the new row is already allocated.
  PublierEvenement(evenements.AvantEcritureArticle, article);
  for (TCustomChamp* champ : aCopier) champ->CopierValeur(source->DonnerChamp(champ->Numero()), ligneSource, ligne);
  bool indexe = true;
  for (size_t n = 0; n < index_.size(); ++n) {
    if (!index_[n] || index_[n]->Indexer(ligne, changements, false, creation)) continue;
    // Undoes the indexes that had already accepted the row. If index 2 fails, 0 and 1 withdraw it,
    // and those after 2 were not yet asked.
    for (size_t m = 0; m < n; ++m)
      if (index_[m]) index_[m]->Desindexer(ligne, changements, creation);
    indexe = false;
    break;
  }
  if (!indexe) {
    DefinirCodeErreur(kErreurIndexation);
    if (creation) {
      // A new row in no index would be unreachable: it goes.
      for (TIndex* index : index_)
        if (index) index->Desindexer(ligne, changements, true);
      for (int32_t n = 0; n < NombreChamps(); ++n) DonnerChamp(n)->DesindexerLigne(ligne, true);
      int32_t i = 0;
      // SupprimerLigne needs the internal position as well as the row, and the two are distinct,
      // so the position is looked up first.
      if (IndicesExternes().DonnerIndiceInterne(ligne, i)) SupprimerLigne(i, ligne);
      ligne = kAucuneLigne;
    }
  }
  // Published even when indexing failed, so it pairs with the event before the write but does not
  // prove success.
  PublierEvenement(evenements.ApresEcritureArticle, article);
  return indexe;
}

bool TTable::EcrireNumero(int32_t numero, TArticle* article) {
  if (!TCustomTable::EcrireNumero(numero, article)) return false;
  // While no list exists nothing needs recording, since the first Verifier starts from the rows of
  // Index0.
  if (verification_) verification_->AjouterNumero(numero - 1, this);
  return true;
}

int32_t TTable::CreerArticle(TArticle* article) {
  if (!article) return kAucuneLigne;
  // The link of a transitory copy to its origin is dropped before the write, whatever the outcome
  // of the write.
  if (article->EstTransitoire()) article->OublierOrigine();
  int32_t ligne = kAucuneLigne;
  if (!EcrireArticle(article, ligne) || ligne == kAucuneLigne) return kAucuneLigne;
  if (verification_) verification_->AjouterNumero(ligne, this);
  // The article now designates the row just created: row 7 gives number 8, which is also the value
  // returned.
  article->Positionner(this, ligne + 1, false);
  return ligne + 1;
}

bool TTable::SupprimerArticle(TArticle* article) {
  // A null article gives an empty reference, which fails the table test below and ends in the same
  // refusal as a dead row.
  const TypeReferenceArticle reference = article ? article->DonnerReference() : TypeReferenceArticle{};
  if (reference.Table != this || !EstNumeroValide(reference.Ligne)) {
    DefinirCodeErreur(kErreurArticleInexistant);
    return false;
  }
  const int32_t ligne = reference.Ligne;
  IPtr<TArticle> tenu(article);  // the row's article object is detached when the row goes
  // A result object means refusal. It is freed here, and the caller learns of the refusal through
  // the error code alone.
  if (TResultat* refus = article->TesterSuppression()) {
    refus->Free();
    DefinirCodeErreur(kErreurSuppression);
    return false;
  }
  const TEvenementsTable& evenements = DonnerEvenementsTable();
  PublierEvenement(evenements.AvantSuppressionArticle, article);
  // Referencing rows are handled while this row still exists. On failure the row stays, and no
  // event follows the one already published.
  if (!DetruireReferencants(ligne)) {
    DefinirCodeErreur(kErreurSuppression);
    return false;
  }
  // Fields and indexes let go of the row before the base class removes it, so that none still
  // lists a row that is gone.
  for (int32_t n = 0; n < NombreChamps(); ++n) DonnerChamp(n)->DesindexerLigne(ligne, true);
  for (TIndex* index : index_)
    if (index) index->Desindexer(ligne, {}, true);
  if (verification_) verification_->RetirerNumero(ligne, this);
  // TrouverTable is used because it does not create a table: if no copies of this class exist,
  // there is no origin to forget.
  if (TTableDeTransitoires* copies = TGestionnaireTablesTransitoires::TrouverTable(ClasseArticle()))
    copies->OublierOrigines(ligne, this);
  const bool supprime = TCustomTable::SupprimerNumero(ligne + 1);
  PublierEvenement(evenements.ApresSuppressionArticle, nullptr);
  if (!supprime) DefinirCodeErreur(kErreurSuppression);
  return supprime;
}

bool TTable::SupprimerParNumero(int32_t numero) {
  TArticle* article = TCustomTable::DonnerArticle(numero);
  if (!article) return false;
  IPtr<TArticle> tenu(article);  // the column drops it when the row goes
  return SupprimerArticle(article);
}

void TTable::Assigner(TCustomTable* source) {
  TCustomTable::Assigner(source);
  auto* autre = dynamic_cast<TTable*>(source);
  if (!autre) return;
  // Declared indexes are paired by position; those added later are not assigned. A source that is
  // not a TTable stops after the inherited part.
  for (int32_t n = 0; n < nombreIndexDeclares_; ++n)
    if (TIndex* index = DonnerIndex(n)) index->Assigner(autre->DonnerIndex(n));
}

void TTable::Collecter() {
  TCustomTable::Collecter();
  index_.shrink_to_fit();
}

TResultat* TTable::Verifier(TOptionsVerification* options) {
  if (!verification_) {
    verification_ = DonnerListeArticles(0);
    if (!verification_) verification_ = Creer<TListeArticles>(false);
    // The table keeps this list beyond the call, as the store of rows awaiting verification.
    verification_->DefinirTemporaire(false);
  }
  auto* verifier = Creer<TVerifierArticle>(options);
  verification_->Parcourir(verifier, 0);
  TResultat* erreur = verifier->Erreur();
  verifier->Free();
  const uint8_t genre = options ? options->Genre : static_cast<uint8_t>(OV_Globale);
  if (genre == OV_Globale) {
    verification_->Free();
    verification_ = nullptr;
  } else if (genre == OV_Partielle) {
    // Emptied so that later writes alone fill it. After a first pass over 100 rows, writing rows
    // 4, 9 and 4 makes the next pass visit two, as duplicates are refused. A kind that is neither
    // global nor partial leaves the list untouched.
    verification_->Vider();
    verification_->AffecterDoublonsAutorises(false);
  }
  return erreur;
}

TArticle* TTable::DonnerArticle(int32_t numero, bool transitoire) {
  if (!transitoire) return TCustomTable::DonnerArticle(numero);
  // kAucuneLigne is tested before the subtraction, which would turn it into an ordinary-looking
  // row, 0x7FFFFFFE.
  if (numero == kAucuneLigne || !EstNumeroValide(numero - 1)) {
    DefinirCodeErreur(kErreurArticleInexistant);
    return nullptr;
  }
  return TArticle::CreerArticleTransitoire(ClasseArticle(), this, numero);
}

TArticle* TTable::DonnerArticleParRang(int32_t noIndex, int32_t rang, bool transitoire) {
  TIndex* index = DonnerIndex(noIndex);
  if (!index) {
    DefinirCodeErreur(kErreurIndexInexistant);
    return nullptr;
  }
  const int32_t ligne = index->DonnerLigneParRang(rang);
  if (ligne == kAucuneLigne) {
    DefinirCodeErreur(kErreurArticleInexistant);
    return nullptr;
  }
  TArticle* article = DonnerArticle(ligne + 1, transitoire);
  if (article) article->DefinirRang(rang);
  return article;
}

int32_t TTable::RechercherArticle(int32_t noIndex, TArticle* article, int32_t& statut) {
  TIndex* index = DonnerIndex(noIndex);
  // Status 2 is what the caller receives when the index does not exist. The value returned is a
  // rank in the index, neither a row nor a number.
  statut = 2;
  if (!index) {
    DefinirCodeErreur(kErreurIndexInexistant);
    return kAucuneLigne;
  }
  int32_t rang = kAucuneLigne;
  bool egale = false;
  statut = index->RechercherArticle(article, rang, egale);
  return rang;
}

int32_t TTable::DonnerRangArticle(TArticle* article, int32_t noIndex) {
  int32_t statut = 0;
  return RechercherArticle(noIndex, article, statut);
}

int32_t TTable::DonnerNumeroParRang(int32_t rang, int32_t noIndex) {
  // The cast folds two tests into one: -1 becomes 0xFFFFFFFF and is refused with the other
  // negatives, as is 0x7FFFFFFF, the value of kAucuneLigne.
  if (static_cast<uint32_t>(rang) > 0x7FFFFFFEu) {
    DefinirCodeErreur(kErreurArticleInexistant);
    return kAucuneLigne;
  }
  TIndex* index = DonnerIndex(noIndex);
  if (!index) {
    DefinirCodeErreur(kErreurIndexInexistant);
    return kAucuneLigne;
  }
  const int32_t ligne = index->DonnerLigneParRang(rang);
  return ligne == kAucuneLigne ? kAucuneLigne : ligne + 1;
}

TListeArticles* TTable::DonnerListeArticles(int32_t noIndex) {
  TIndex* index = DonnerIndex(noIndex);
  if (!index) {
    DefinirCodeErreur(kErreurIndexInexistant);
    return nullptr;
  }
  return index->DonnerListeArticles();
}

// The list is freed here but the visitor is not: callers read its result afterwards and free it
// themselves.
bool TTable::Parcourir(int32_t noIndex, TCustomTraiterArticle* traitement) {
  TListeArticles* liste = DonnerListeArticles(noIndex);
  if (!liste) return false;
  const bool resultat = liste->Parcourir(traitement, 0);
  liste->Free();
  return resultat;
}

TListeArticles* TTable::DonnerReferencants(int32_t noChamp, const TypeReferenceArticle& reference,
                                           TCustomFiltreArticle* filtre) {
  auto* champ = dynamic_cast<TChampReference*>(DonnerChamp(noChamp));
  // A field that is not a reference gives an empty list, not null.
  if (!champ) return Creer<TListeArticles>(true);
  return champ->DonnerReferencants(reference, filtre);
}

std::string TTable::DonnerMessageErreur() {
  std::string texte;
  switch (CodeErreur()) {
    case kErreurDoublon:
      // The literal is split because "a" is a hexadecimal digit and would otherwise be read as
      // part of the escape.
      texte = "Cr\xE9" "ation d'un doublon";
      break;
    case kErreurIndexation:
      texte = "Erreur sur indexation";
      break;
    case kErreurIndexInexistant:
      texte = "Index non existant";
      break;
    case kErreurTriIndex:
      texte = "Echec dans le tri des articles selon index";
      break;
    default:
      texte = TCustomTable::DonnerMessageErreur();
  }
  if (texte.empty()) return texte;
  return "Table de " + std::string(ClasseArticle()->nom) + " : " + texte;
}

std::string TTable::DonnerTexteTraceEntete(TCustomTraceur* traceur) {
  if (!EstTracable()) return {};
  if (!traceur) traceur = DonnerTraceurParDefaut();
  return TCustomTable::DonnerTexteTraceEntete(traceur) +
         traceur->FormaterAttribut("Nombre Articles", std::to_string(NombreArticles()));
}

std::string TTable::DonnerTexteTraceContenu(uint8_t mode, TCustomTraceur* traceur) {
  if (!EstTracable()) return {};
  if (!traceur) traceur = DonnerTraceurParDefaut();
  std::string texte = traceur->OuvrirElement("table", "TTable (" + std::string(ClasseArticle()->nom) + ")");
  // The level is raised for the nested articles and must be lowered again before closing, since
  // the tracer may belong to the caller.
  traceur->AffecterNiveau(traceur->Niveau() + 1);
  auto* visiteur = Creer<TTracerArticle>(traceur, mode, false);
  Parcourir(0, visiteur);
  texte += visiteur->Texte;
  visiteur->Free();
  traceur->AffecterNiveau(traceur->Niveau() - 1);
  texte += traceur->FermerElement("table");
  return texte;
}

std::string TTable::DonnerTexteTrace(uint8_t mode, TCustomTraceur* traceur) {
  // Names the base class explicitly, because the override in this class would list the articles
  // instead.
  if (mode == 0) return TCustomTable::DonnerDescription();
  return TCustomTable::DonnerTexteTrace(mode, traceur);
}

std::string TTable::DonnerDescription() {
  if (!EstTracable()) return {};
  auto* visiteur = Creer<TTracerArticle>(nullptr, 0, true);
  Parcourir(0, visiteur);
  std::string texte = visiteur->Texte;
  visiteur->Free();
  return texte;
}

xmlNodePtr TTable::SaveToXMLNode(xmlNodePtr noeud, uint8_t mode) {
  xmlNodePtr table = TCustomTable::SaveToXMLNode(noeud, mode);
  if (!table) return nullptr;
  if (mode == kModeXmlSchema) {
    // The bound leaves indexes added after creation out of the schema.
    for (int32_t n = 1; n < nombreIndexDeclares_; ++n)
      if (TIndex* index = DonnerIndex(n)) index->SaveToXMLNode(table, mode);
  }
  // Mode 2: articles write nothing of their own, so the element stays empty.
  return table;
}

}  // namespace korvale
