/*
 * Implements the row allocator and the column-wise table built on it. Callers pass article
 * numbers; the table subtracts one to get an external index, and the allocator turns that into the
 * internal position that a removal needs. One allocator is shared by the article column and all
 * the fields, so adding or removing a row has to touch every column to keep them aligned.
 * Construction makes the columns, then registers the table with the referential and the
 * collectables service; destruction withdraws from both before the columns go. Failing operations
 * leave a code in codeErreur_ that can be read back as text.
 */
#include "database/objects/Table.h"

#include <algorithm>

#include "database/objects/Article.h"
#include "database/objects/Referentiel.h"
#include "foundation/objects/Collectable.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Resultat.h"
#include "foundation/text/Traceur.h"

namespace korvale {

// ---- TGestionnaireIndicesExternes ----

int32_t TGestionnaireIndicesExternes::Allouer() {
  // Reusing the smallest hole means no free index lies below the new row: with 1 and 3 free, 1 is
  // handed out and its internal position is also 1.
  if (!libres_.empty()) {
    const int32_t e = libres_.front();
    libres_.erase(libres_.begin());
    return e;
  }
  return ++dernier_;
}

bool TGestionnaireIndicesExternes::Liberer(int32_t e) {
  if (e < 0 || e > dernier_) return false;
  // Freeing the top index lowers dernier_ instead of adding a hole, then swallows the holes now at
  // the top. With dernier_ 5 and holes 2, 3, 4, freeing 5 leaves dernier_ at 1 and no holes, so
  // the free list only holds indexes below dernier_.
  if (e == dernier_) {
    if (std::binary_search(libres_.begin(), libres_.end(), e)) return false;
    --dernier_;
    while (!libres_.empty() && libres_.back() == dernier_) {
      libres_.pop_back();
      --dernier_;
    }
    return true;
  }
  // Inserting at the lower bound keeps the list sorted, which the binary searches and the walk in
  // DonnerIndiceExterne depend on; an index already there is a double release and is refused.
  auto place = std::lower_bound(libres_.begin(), libres_.end(), e);
  if (place != libres_.end() && *place == e) return false;
  libres_.insert(place, e);
  return true;
}

bool TGestionnaireIndicesExternes::DonnerIndiceInterne(int32_t e, int32_t& i) const {
  if (e < 0 || e > dernier_) return false;
  auto place = std::lower_bound(libres_.begin(), libres_.end(), e);
  if (place != libres_.end() && *place == e) return false;
  // The iterator's offset is the number of holes below e. With holes 1 and 3, external 5 has two
  // below it and gives position 3. When false is returned, i is left untouched.
  i = e - static_cast<int32_t>(place - libres_.begin());
  return true;
}

bool TGestionnaireIndicesExternes::DonnerIndiceExterne(int32_t i, int32_t& e) const {
  if (i < 0) return false;
  // The answer is i plus the free indexes at or below it: walk the sorted free list.
  int64_t candidat = i;
  // Each hole passed pushes the candidate up by one, which may bring the next hole within reach.
  // With holes 1 and 3, position 3 becomes 4 after hole 1, then 5 after hole 3. The 64-bit
  // candidate keeps a position near the 32-bit limit from overflowing.
  for (int32_t libre : libres_) {
    if (libre > candidat) break;
    ++candidat;
  }
  if (candidat > dernier_) return false;
  e = static_cast<int32_t>(candidat);
  return true;
}

void TGestionnaireIndicesExternes::Vider() {
  libres_.clear();
  dernier_ = -1;
}

void TGestionnaireIndicesExternes::Assigner(const TGestionnaireIndicesExternes& autre) {
  dernier_ = autre.dernier_;
  libres_ = autre.libres_;
}

// ---- TCustomTable ----

// What the collectables service holds for a table: its collection is the table's Collecter.
class TCollecteTable : public TCustomCollectable {
  KORVALE_CLASSE(TCollecteTable, TCustomCollectable)
  explicit TCollecteTable(TCustomTable* table) : table_(table) {}
  // Compacts the table only when collection is active and the requested options share a bit with
  // this object's own; the inherited step runs in either case.
  void Collecter(TOptionsCollectable options, TObject*& erreur) override {
    if (EstCollecteActive() && (DonnerOptions() & options)) table_->Collecter();
    TCustomCollectable::Collecter(options, erreur);
  }

 private:
  // Not owned. The pointer stays valid because the table frees this object in QuitterCollecte
  // before it ends.
  TCustomTable* table_;
};

namespace {
// Declares the class before asking for its fields, since this runs while the delegating
// constructor's arguments are evaluated, ahead of the declaration in the main constructor.
std::vector<TDescriptionChamp> ChampsDeClasse(TClasse classe) {
  TReferentiel::DeclarerClasse(classe);
  return TReferentiel::DonnerChampsPublies(classe);
}
}  // namespace

TCustomTable::TCustomTable(TClasse classeArticle, TObject* base, bool transitoire)
    : TCustomTable(classeArticle, base, ChampsDeClasse(classeArticle), transitoire) {}

TCustomTable::TCustomTable(TClasse classeArticle, TObject* base, const std::vector<TDescriptionChamp>& champs,
                           bool transitoire)
    : TObjetAbonnant(false, nullptr, false), classeArticle_(classeArticle), base_(base), transitoire_(transitoire) {
  // First, so that a class the referential refuses (a cycle of references) leaves nothing made.
  TReferentiel::DeclarerClasse(classeArticle_);
  colonne_ = Creer<TChampArticle>("Articles", this, &indices_);
  // Described only now, so that the article column takes no field's description.
  descriptions_ = champs;
  {
    TVerrouMetaInfo verrou;
    DeclarerMetaInfosChamps();
  }
  // An exception here means the destructor will not run for this object, so the handler frees the
  // fields already made and the article column before rethrowing.
  try {
    for (const TDescriptionChamp& d : champs) {
      TCustomChamp* champ = nullptr;
      // Only an object whose class descends from TArticle becomes a reference field, with its null
      // rule, deletion rule and index; other objects get a plain object column.
      if (d.Genre == kGenreProprieteObjet && d.Classe && HeriteDe(d.Classe, TArticle::ClasseStatique())) {
        champ = Creer<TChampReference>(d.Libelle, this, &indices_, d.Classe, d.NulAutorise, d.RegleSuppression,
                                       d.AvecIndex);
      } else if (d.Genre == kGenreProprieteObjet) {
        champ = Creer<TChampObject>(d.Libelle, this, &indices_, false);
      } else if (d.Genre == kGenreProprieteInterface) {
        champ = Creer<TChampInterface>(d.Libelle, this, &indices_, false);
      } else {
        // Value types are resolved by name: meta-information, then the field class linked to it,
        // then that class's maker. A gap anywhere in the chain leaves the maker null and raises
        // below. The lock covers the lookup only, while the counted pointer keeps the maker for
        // use after it.
        IPtr<IInstanciateurChamp> instanciateur;
        {
          TVerrouMetaInfo verrou;
          IPtr<IMetaInfo> type = TSingletonMetaInfo::DonnerMetaInfoParNom(d.NomDuType);
          IPtr<IAvecClasseChamp> lien = type ? Supports<IAvecClasseChamp>(type) : IPtr<IAvecClasseChamp>();
          IMetaInfo* classe = lien ? lien->DonnerClasseChamp() : nullptr;
          if (classe) instanciateur = Supports<IInstanciateurChamp>(IPtr<IMetaInfo>(classe));
        }
        if (!instanciateur) throw Exception(MessageMetaInfoIncomplete(d.NomDuType));
        champ = instanciateur->CreerChamp(d.Libelle, this, &indices_, false);
      }
      champs_.push_back(champ);
    }
  } catch (...) {
    LibererChamps();
    throw;
  }
  champs_.shrink_to_fit();
  // Registration waits until every field exists, so a failure while making the fields leaves no
  // half-built table in the referential or in the collectables service.
  TReferentiel::EnregistrerTable(this);
  collecte_ = Creer<TCollecteTable>(this);
  AjouterAuServiceInterfaces<TSingletonCollectables>(static_cast<ICollectable*>(collecte_));
}

void TCustomTable::QuitterCollecte() noexcept {
  // The null test makes a second call harmless: BeforeDestruction and the destructor both come
  // here.
  if (!collecte_) return;
  RetirerDuServiceInterfaces<TSingletonCollectables>(static_cast<ICollectable*>(collecte_));
  collecte_->Free();
  collecte_ = nullptr;
}

TCustomTable::~TCustomTable() {
  // A subclass whose construction failed never ran BeforeDestruction: withdraw here too.
  if (TReferentiel::Existe()) TReferentiel::RetirerTable(this);
  // After a normal Free these two calls find nothing left, as BeforeDestruction has already
  // cleared collecte_, champs_ and colonne_.
  QuitterCollecte();
  LibererChamps();
}

void TCustomTable::BeforeDestruction() noexcept {
  // Leaving the collection service comes first, so that no collection can reach the table while
  // its columns are being dismantled.
  QuitterCollecte();
  if (TReferentiel::Existe()) {
    TReferentiel::RetirerTable(this);
    // No reference outlives the rows it designates: fields of other tables (and the origins of
    // transitory copies) that designate this table's rows become null.
    TReferentiel::OublierTable(this);
  }
  LibererChamps();
  TObjetAbonnant::BeforeDestruction();
}

void TCustomTable::LibererChamps() noexcept {
  // Subscriptions first: a computed field may watch a field freed before it.
  for (TCustomChamp* champ : champs_)
    if (champ->InfosAcces()) champ->InfosAcces()->Oublier();
  // Fields go in reverse order of creation, and the article column, made before them, goes last.
  // Clearing the list and the pointer lets this method run again without freeing twice.
  for (auto it = champs_.rbegin(); it != champs_.rend(); ++it) (*it)->Free();
  champs_.clear();
  if (colonne_) colonne_->Free();
  colonne_ = nullptr;
}

// An out-of-range number gives null, which CopierValeurs and Assigner use to pass over fields the
// source does not have.
TCustomChamp* TCustomTable::DonnerChamp(int32_t no) const {
  return no >= 0 && no < NombreChamps() ? champs_[static_cast<size_t>(no)] : nullptr;
}

const TDescriptionChamp* TCustomTable::DonnerDescription(int32_t no) const {
  return no >= 0 && no < static_cast<int32_t>(descriptions_.size()) ? &descriptions_[static_cast<size_t>(no)] : nullptr;
}

bool TCustomTable::EstNumeroValide(int32_t e) const {
  int32_t i = 0;
  return indices_.DonnerIndiceInterne(e, i);
}

int32_t TCustomTable::CreerLigne() {
  const int32_t e = indices_.Allouer();
  // The external index serves directly as the insertion position, which holds only because Allouer
  // returns the smallest free index.
  for (TCustomChamp* champ : champs_) champ->InsererValeurNulle(e);
  colonne_->InsererValeurNulle(e);
  ++nombreArticles_;
  return e;
}

// Both indexes must be worked out before the call and designate the same row: once e is released,
// the allocator no longer converts it.
void TCustomTable::SupprimerLigne(int32_t i, int32_t e) {
  indices_.Liberer(e);
  for (TCustomChamp* champ : champs_) champ->SupprimerLigne(i);
  // The row's article object (if any) is detached: a row made later with the same number is
  // never reached through it.
  colonne_->DetacherArticle(i);
  colonne_->SupprimerLigne(i);
  --nombreArticles_;
}

bool TCustomTable::SupprimerNumero(int32_t numero) {
  int32_t i = 0;
  // The none value needs its own test, because subtracting one would turn it into an ordinary
  // index. Number 0 becomes -1, which the allocator refuses.
  if (numero == kAucuneLigne || !indices_.DonnerIndiceInterne(numero - 1, i)) {
    codeErreur_ = kErreurArticleInexistant;
    return false;
  }
  SupprimerLigne(i, numero - 1);
  return true;
}

bool TCustomTable::CopierValeurs(TCustomTable* source, int32_t ligneSource, int32_t ligne) {
  // Fields are paired by number, not by name, so both tables are expected to list their fields in
  // the same order. Computed fields are skipped, their value being read through an access path
  // rather than held in the row.
  for (TCustomChamp* champ : champs_) {
    if (champ->EstCalcule()) continue;
    if (TCustomChamp* autre = source->DonnerChamp(champ->Numero())) champ->CopierValeur(autre, ligneSource, ligne);
  }
  return true;
}

// Refuses a null article or one without a table, and sets no error code itself: AffecterArticle
// does that. The row is passed by reference, but this version does not change it.
bool TCustomTable::EcrireArticle(TArticle* article, int32_t& ligne) {
  if (!article || !article->Table()) return false;
  return CopierValeurs(article->Table(), article->Ligne(), ligne);
}

bool TCustomTable::AffecterArticle(TArticle* source, int32_t ligne) {
  if (!EstNumeroValide(ligne)) {
    codeErreur_ = kErreurArticleInexistant;
    return false;
  }
  if (!EcrireArticle(source, ligne)) {
    codeErreur_ = kErreurAssignation;
    return false;
  }
  return true;
}

// Takes a number where AffecterArticle takes an external index; the row must already exist, as it
// is not checked here.
bool TCustomTable::EcrireNumero(int32_t numero, TArticle* article) {
  int32_t ligne = numero - 1;
  return EcrireArticle(article, ligne);
}

bool TCustomTable::SupprimerArticle(TArticle* article) {
  return article && SupprimerNumero(article->DonnerNumero());
}

void TCustomTable::Assigner(TCustomTable* source) {
  // Copying the allocator along with the columns gives each article the same number as in the
  // source, holes included. The class, base and error code of this table stay as they are.
  indices_.Assigner(source->indices_);
  for (TCustomChamp* champ : champs_)
    if (TCustomChamp* autre = source->DonnerChamp(champ->Numero())) champ->Assigner(autre);
  colonne_->Assigner(source->colonne_);
  nombreArticles_ = source->nombreArticles_;
}

void TCustomTable::Collecter() {
  indices_.Compacter();
  for (TCustomChamp* champ : champs_) champ->Compacter();
  colonne_->Compacter();
}

std::string TCustomTable::DonnerMessageErreur() {
  // Success does not reset codeErreur_ in this class's operations, so the text describes the
  // latest failure, not necessarily the latest call.
  switch (codeErreur_) {
    case kErreurArticleInexistant:
      return "Article inexistant";
    case kErreurSuppression:
      return "Suppression article impossible";
    case kErreurAssignation:
      return "Assignation impossible";
    default:
      return {};
  }
}

TResultat* TCustomTable::VerifierReferences(int32_t e) {
  TResultat* erreur = nullptr;
  for (TCustomChamp* champ : champs_) {
    auto* reference = dynamic_cast<TChampReference*>(champ);
    // Fields that are not references and values their rules accept are passed over; if none is
    // refused, the result stays null.
    if (!reference || reference->EstReferenceValide(reference->DonnerValeur(e))) continue;
    // The literals are split after \xE9 because a hexadecimal escape takes every hex digit that
    // follows: an "f" or "e" directly behind it would be read as part of the character code.
    CumulerErreur(korvale::Creer<TErreur>("R\xE9" "f\xE9rence nulle non autoris\xE9" "e pour le champ " +
                                          std::string(classeArticle_->nom) + "." + champ->Nom()),
                  erreur, "Erreur de r\xE8gle d'int\xE9grit\xE9 du champ r\xE9" "f\xE9rence");
  }
  return erreur;
}

bool TCustomTable::DetruireReferencants(int32_t e) {
  if (!EstNumeroValide(e)) {
    codeErreur_ = kErreurArticleInexistant;
    return false;
  }
  // Works in two stages: the referential first lists the referencing articles through the filter,
  // then the destruction treatment is applied to that finished list, so the filter can be freed in
  // between. Row e itself is not removed here.
  auto* filtre = korvale::Creer<TFiltreDestructionReferencant>();
  TListeArticles* liste = TReferentiel::DonnerReferencants({this, e}, filtre);
  filtre->Free();
  auto* destruction = korvale::Creer<TTraiterDestruction>();
  // A true answer means the walk was stopped by a failure. Changes already made to earlier
  // articles in the list are not undone.
  const bool echec = liste->Parcourir(destruction, 0);
  destruction->Free();
  liste->Free();
  if (echec) {
    codeErreur_ = kErreurSuppression;
    return false;
  }
  return true;
}

// The new element belongs to the XML tree of the given node and is returned so that content can be
// added to it. The mode is not used at this level.
xmlNodePtr TCustomTable::SaveToXMLNode(xmlNodePtr noeud, uint8_t) {
  if (!noeud) return nullptr;
  xmlNodePtr table = xmlNewChild(noeud, nullptr, BAD_CAST "table", nullptr);
  DefinirAttributXml(table, "classe", classeArticle_->nom);
  return table;
}

std::string TCustomTable::DonnerTexteTraceEntete(TCustomTraceur*) { return {}; }

std::string TCustomTable::DonnerTexteTraceContenu(uint8_t, TCustomTraceur*) { return {}; }

std::string TCustomTable::DonnerTexteTrace(uint8_t mode, TCustomTraceur* traceur) {
  if (!tracable_) return {};
  return TracerElementClasse(traceur, ClassName(), [&](TCustomTraceur* t) {
    // The header is stored in its own statement because C++ does not fix the order in which the
    // operands of + are evaluated, and both calls use the same tracer.
    std::string texte = DonnerTexteTraceEntete(t);  // the header comes first
    return texte + DonnerTexteTraceContenu(mode, t);
  });
}

std::string TCustomTable::DonnerDescription() {
  if (!tracable_) return {};
  return "Table de '" + std::string(classeArticle_->nom) + "' (" + std::to_string(nombreArticles_) +
         " \xE9l\xE9ment(s))";
}

TArticle* TCustomTable::DonnerArticle(int32_t numero) {
  // The none value is tested before the subtraction, as in SupprimerNumero; the column itself is
  // addressed by external index, not by internal position.
  if (numero == kAucuneLigne || !EstNumeroValide(numero - 1)) {
    codeErreur_ = kErreurArticleInexistant;
    return nullptr;
  }
  return colonne_->DonnerArticle(numero - 1);
}

}  // namespace korvale
