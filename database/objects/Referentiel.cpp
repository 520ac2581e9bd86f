/*
 * Keeps a tree of article classes that mirrors their inheritance from TArticle, and answers from
 * it which fields a class has, which tables hold it in a given base and which rows refer to an
 * article. Declaring a class first declares the article classes its fields refer to, then its
 * parent, so sibling ranks put referenced classes first. Table walks go down from a node; searches
 * for referencing rows climb to the root. The tree, its verifier and the "to verify" flag live in
 * function-local statics: DonnerRacine builds the tree on demand and Finaliser releases it. TBase
 * objects serve as keys for the tables and pass their own table operations on to the tree.
 */
#include "database/objects/Referentiel.h"

#include <algorithm>
#include <set>

#include "database/objects/Article.h"
#include "database/objects/Champ.h"
#include "database/objects/ListeArticles.h"
#include "database/objects/TableBase.h"
#include "database/objects/Transitoires.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Resultat.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/text/Traceur.h"
#include "foundation/values/ArraysModele.h"
#include "foundation/values/MethodesTypesModele.h"
#include "foundation/values/ParametresModele.h"

namespace korvale {

namespace {

// Built at first use, so a registration made during another unit's static initialisation already
// finds the map constructed.
std::map<TClasse, TOperationsClasseArticle>& OperationsInscrites() {
  static std::map<TClasse, TOperationsClasseArticle> operations;
  return operations;
}

// Returns the pointer by reference, so DonnerRacine can set it and Finaliser can reset it. It
// stays null until the first DonnerRacine.
TNoeudReferentiel*& Racine() {
  static TNoeudReferentiel* racine = nullptr;
  return racine;
}

// Classes being declared: meeting one again is a cycle of references.
std::set<TClasse>& EnDeclaration() {
  static std::set<TClasse> classes;
  return classes;
}

// Starts true, so a check is due even before any change. AjouterFils and the registration or
// withdrawal of a reference field raise it; TReferentiel::Verifier lowers it.
bool& AVerifierDrapeau() {
  static bool drapeau = true;
  return drapeau;
}

void MarquerAVerifier() { AVerifierDrapeau() = true; }

bool EstClasseArticle(TClasse classe) { return classe && HeriteDe(classe, TArticle::ClasseStatique()); }

// Accepts a null class because the messages of VerifierNoeud also name parents that may be
// missing.
std::string Nom(TClasse classe) { return classe ? classe->nom : "NIL"; }

}  // namespace

// ---- Article classes ----

void InscrireClasseArticle(TClasse classe, const TOperationsClasseArticle& operations) {
  // Registering a class again replaces its earlier operations.
  OperationsInscrites()[classe] = operations;
}

TOperationsClasseArticle DonnerOperationsClasseArticle(TClasse classe) {
  // The nearest registered ancestor wins, the class itself first. The search ends at TArticle,
  // after looking it up too; with nothing registered on the way, TArticle's own functions are the
  // answer.
  for (TClasse c = classe; c; c = c->parent) {
    auto trouve = OperationsInscrites().find(c);
    if (trouve != OperationsInscrites().end()) return trouve->second;
    if (c == TArticle::ClasseStatique()) break;
  }
  return {&TArticle::DonnerListeChampsPublies, &TArticle::DeclarerIndex, &TArticle::CreerArticlesParDefaut,
          &TArticle::DonnerArticleDeRemplacement};
}

// ---- TNoeudReferentiel ----

TNoeudReferentiel::~TNoeudReferentiel() {
  // A node owns its children, so deleting the root frees the whole tree. The tables and reference
  // fields it points to are not freed here.
  for (TNoeudReferentiel* fils : fils_) delete fils;
}

// Finds the parent's node first by recursion on the class's parent, then looks among its children.
// The recursion ends at TArticle, which answers the global root whatever node the call began on,
// so the result is not limited to this node's subtree. None for a class that is not an article
// class, or when it or one of its ancestors is undeclared.
TNoeudReferentiel* TNoeudReferentiel::DonnerNoeud(TClasse classe) {
  if (classe == classe_) return this;
  if (!classe || !EstClasseArticle(classe)) return nullptr;
  if (classe == TArticle::ClasseStatique()) return Racine();
  TNoeudReferentiel* parent = DonnerNoeud(classe->parent);
  if (!parent) return nullptr;
  for (TNoeudReferentiel* fils : parent->fils_)
    if (fils->classe_ == classe) return fils;
  return nullptr;
}

std::vector<TDescriptionChamp> TNoeudReferentiel::DonnerChampsComplets() const {
  // Inherited fields come first, so a field keeps the same number in every subclass. With 3
  // inherited fields and 2 own ones, the own fields have numbers 3 and 4. DonnerInfosAcces and
  // ClasseDecrite rely on this numbering.
  std::vector<TDescriptionChamp> champs = parent_ ? parent_->DonnerChampsComplets() : std::vector<TDescriptionChamp>{};
  champs.insert(champs.end(), propres_.begin(), propres_.end());
  return champs;
}

// The new child goes last, so its elder siblings keep their ranks: the order of declaration is the
// order ComparerOrdre sees. Renumbering goes down through each child, since the level of a whole
// subtree depends on where it is attached.
void TNoeudReferentiel::AjouterFils(TNoeudReferentiel* fils) {
  fils_.push_back(fils);
  fils->parent_ = this;
  for (size_t r = 0; r < fils_.size(); ++r) fils_[r]->Numeroter(niveau_ + 1, static_cast<int32_t>(r));
  MarquerAVerifier();
}

void TNoeudReferentiel::Numeroter(int32_t niveau, int32_t rang) {
  niveau_ = niveau;
  rang_ = rang;
  for (size_t r = 0; r < fils_.size(); ++r) fils_[r]->Numeroter(niveau + 1, static_cast<int32_t>(r));
}

void TNoeudReferentiel::AjouterTable(TCustomTable* table) {
  TObject* base = table->Base();
  // Any entry for this base blocks the insertion, including the null marker left by a table of a
  // subclass.
  if (!tables_.emplace(base, table).second) return;  // the base's first table stays
  if (!base) return;
  // Marks the ancestors with a null table, meaning "a table of this base lies below". The climb
  // stops at the first ancestor already paired with the base, because those above it were marked
  // when it was.
  for (TNoeudReferentiel* n = parent_; n && !n->APaire(base); n = n->parent_) n->tables_.emplace(base, nullptr);
}

bool TNoeudReferentiel::RetirerTable(TCustomTable* table) {
  auto trouve = tables_.find(table->Base());
  // Only the table actually recorded is withdrawn; a second table of the same class and base,
  // refused by AjouterTable, gets false and disturbs nothing.
  if (trouve == tables_.end() || trouve->second != table) return false;
  tables_.erase(trouve);
  if (parent_) parent_->RetirerPresence(table->Base());
  return true;
}

// Removes the marker once no table of the base remains in this node or below, then asks the parent
// the same question. The climb stops at the first ancestor that still has a table of the base
// under it, or that had no entry.
void TNoeudReferentiel::RetirerPresence(TObject* base) {
  if (!base || CompterTables(base) != 0) return;
  if (tables_.erase(base) && parent_) parent_->RetirerPresence(base);
}

// A table found here ends the descent on this branch, so tables of the same base below it would
// not be visited; VerifierNoeud reports such a layout. Null markers do not stop the descent. The
// visitor's True stops the whole walk and is passed up.
bool TNoeudReferentiel::ParcourirTables(const TTraiterTable& traitement, TObject* base) {
  auto trouve = tables_.find(base);
  if (trouve != tables_.end() && trouve->second) return traitement(trouve->second);
  for (TNoeudReferentiel* fils : fils_)
    if (fils->ParcourirTables(traitement, base)) return true;
  return false;
}

int32_t TNoeudReferentiel::CompterTables(TObject* base) {
  int32_t n = 0;
  // The visitor answers false each time so that the walk goes through to the end.
  ParcourirTables(
      [&n](TCustomTable*) {
        ++n;
        return false;
      },
      base);
  return n;
}

// Answers 1 when a's branch comes before b's, -1 when it comes after, and 0 when they are the same
// node or one is an ancestor of the other. Both nodes must belong to the same tree. The deeper one
// is first raised to the other's level.
int8_t TNoeudReferentiel::ComparerOrdre(const TNoeudReferentiel* a, const TNoeudReferentiel* b) {
  if (a == b) return 0;
  while (a->niveau_ > b->niveau_) a = a->parent_;
  while (b->niveau_ > a->niveau_) b = b->parent_;
  // Meeting here means that one node was an ancestor of the other, which gives no order between
  // them.
  if (a == b) return 0;
  // Climbs both sides together until they are siblings; only then are the ranks comparable, since
  // a rank counts within one parent. For a under child 0 of TArticle and b under child 2, the
  // ranks compared are 0 and 2 and the answer is 1.
  while (a->parent_ != b->parent_) {
    a = a->parent_;
    b = b->parent_;
  }
  if (a->rang_ < b->rang_) return 1;
  if (a->rang_ > b->rang_) return -1;
  return 0;
}

TListeArticles* TNoeudReferentiel::DonnerReferencants(const TypeReferenceArticle& reference,
                                                      TCustomFiltreArticle* filtre) {
  auto* liste = Creer<TListeArticles>(true);
  TTableDeTransitoires* copies = TGestionnaireTablesTransitoires::TrouverTable(classe_);
  // A filter may make a referencing field withdraw (never in practice): walk a copy.
  const std::vector<TChampReference*> champs = referencants_;
  for (TChampReference* champ : champs) {
    if (filtre && filtre->IgnorerOriginesTransitoires && copies && champ->Table() == copies) continue;
    TListeArticles* sous = champ->DonnerReferencants(reference, filtre);
    liste->AjouterTableau(sous);
    sous->Free();
  }
  // A field declared as referring to an ancestor class can also designate an article of this
  // class, so the ancestors' referencing fields are asked too, up to the root. The partial list is
  // freed once appended rather than left to the collector.
  if (parent_) {
    TListeArticles* sous = parent_->DonnerReferencants(reference, filtre);
    liste->AjouterTableau(sous);
    sous->Free();
  }
  return liste;
}

void TNoeudReferentiel::SauverXML(xmlNodePtr parent, TObject* base) {
  // The null markers let the ancestors of a node with a table pass this test, so the path from the
  // root down to each table of the base is written; branches without the base are skipped.
  if (!APaire(base)) return;
  xmlNodePtr noeud = xmlNewChild(parent, nullptr, BAD_CAST "noeud", nullptr);
  DefinirAttributXml(noeud, "classe", classe_->nom);
  for (const TDescriptionChamp& champ : propres_) {
    xmlNodePtr element = xmlNewChild(noeud, nullptr, BAD_CAST "champ", nullptr);
    // Works on a copy: only the letters a to z are raised, and the node's description keeps its
    // own spelling.
    std::string type = champ.NomDuType;
    for (char& c : type)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    DefinirAttributXml(element, "nom", champ.Libelle);
    DefinirAttributXml(element, "type", type);
  }
  for (TNoeudReferentiel* fils : fils_) fils->SauverXML(noeud, base);
}

// ---- TReferentiel ----

namespace {
// The referential as the verification service sees it: its own checks, then the inherited ones.
class TVerifierReferentiel : public TCustomVerifiable {
  KORVALE_CLASSE(TVerifierReferentiel, TCustomVerifiable)
  TResultat* Verifier(TOptionsVerification* options) override {
    TResultat* resultat = nullptr;
    CumulerErreur(TReferentiel::Verifier(), resultat, "TVerifierReferentiel.Verifier");
    CumulerErreur(TCustomVerifiable::Verifier(options), resultat, "TVerifierReferentiel.Verifier");
    return resultat;
  }
};

TVerifierReferentiel*& Verificateur() {
  static TVerifierReferentiel* verificateur = nullptr;
  return verificateur;
}
}  // namespace

// Creates the tree on demand. Code that must not bring it into being, such as a base being
// destroyed, asks Existe first.
TNoeudReferentiel* TReferentiel::DonnerRacine() {
  if (!Racine()) {
    Racine() = new TNoeudReferentiel(TArticle::ClasseStatique());
    // Finalised before the verification service it joins, so it can withdraw from it.
    InscrireFinalisation<TReferentiel>();
    Verificateur() = Creer<TVerifierReferentiel>();
    AjouterAuServiceInterfaces<TSingletonVerifiables>(static_cast<IVerifiable*>(Verificateur()));
  }
  return Racine();
}

bool TReferentiel::Existe() { return Racine() != nullptr; }

// The verifier leaves the service before it is freed, so the service never holds a dead interface.
// Both pointers are reset, so a second call does nothing and a later DonnerRacine starts a new
// tree.
void TReferentiel::Finaliser() {
  if (TVerifierReferentiel* verificateur = Verificateur()) {
    RetirerDuServiceInterfaces<TSingletonVerifiables>(static_cast<IVerifiable*>(verificateur));
    verificateur->Free();
    Verificateur() = nullptr;
  }
  delete Racine();
  Racine() = nullptr;
}

IVerifiable* TReferentiel::DonnerVerifiable() { return Verificateur(); }

// Returns the class's node, creating it and those it depends on when needed; none for a class that
// is not an article class. May throw on a cycle of references.
TNoeudReferentiel* TReferentiel::Declarer(TClasse classe) {
  TNoeudReferentiel* racine = DonnerRacine();
  if (TNoeudReferentiel* present = racine->DonnerNoeud(classe)) return present;
  if (!EstClasseArticle(classe)) return nullptr;
  // The set holds the classes whose declaration is under way further up the call stack. A class
  // with a published object field of its own class is caught here as well, since it is not yet in
  // the tree when its field is examined.
  if (!EnDeclaration().insert(classe).second)
    throw Exception("Cycle de r\xE9" "f\xE9rences entre classes d'articles : " + Nom(classe));
  // Takes the class out of the set on every exit, including an exception from a nested
  // declaration. The throw above comes before this guard exists, so the entry stays until the
  // outer call that made it removes it.
  struct TFin {
    TClasse classe;
    ~TFin() { EnDeclaration().erase(classe); }
  } fin{classe};
  // The list is expected to start with the inherited fields, in the parent's order: the cut made
  // further down counts on it.
  std::vector<TDescriptionChamp> champs = DonnerOperationsClasseArticle(classe).DonnerListeChampsPublies(classe);
  // Referenced classes enter the tree before this one. If A refers to B and both derive directly
  // from TArticle, B gets the lower rank, so ComparerOrdre(A, B) gives -1, which VerifierNoeud
  // accepts.
  for (const TDescriptionChamp& d : champs)
    if (d.Genre == kGenreProprieteObjet && EstClasseArticle(d.Classe)) Declarer(d.Classe);
  TNoeudReferentiel* parent = Declarer(classe->parent);
  if (!parent) return nullptr;
  // Number of leading entries of champs that belong to the ancestors. With 5 published fields of
  // which the parent has 3, the node keeps the last 2 as its own; with no more fields than the
  // parent, it keeps none.
  const size_t herites = parent->DonnerChampsComplets().size();
  // A referenced class declared meanwhile may be this one's descendant's: look again.
  if (TNoeudReferentiel* present = racine->DonnerNoeud(classe)) return present;
  auto* noeud = new TNoeudReferentiel(classe);
  if (champs.size() > herites) noeud->propres_.assign(champs.begin() + static_cast<std::ptrdiff_t>(herites), champs.end());
  parent->AjouterFils(noeud);
  return noeud;
}

bool TReferentiel::DeclarerClasse(TClasse classe) { return Declarer(classe) != nullptr; }

// Unlike Declarer, neither creates the tree nor declares the class; an unknown class gives none.
TNoeudReferentiel* TReferentiel::DonnerNoeud(TClasse classe) {
  return Existe() ? Racine()->DonnerNoeud(classe) : nullptr;
}

void TReferentiel::EnregistrerTable(TCustomTable* table) {
  if (TNoeudReferentiel* noeud = Declarer(table->ClasseArticle())) noeud->AjouterTable(table);
}

bool TReferentiel::RetirerTable(TCustomTable* table) {
  TNoeudReferentiel* noeud = DonnerNoeud(table->ClasseArticle());
  return noeud && noeud->RetirerTable(table);
}

void TReferentiel::EnregistrerChampReference(TChampReference* champ, TClasse classe) {
  TNoeudReferentiel* noeud = Declarer(classe);
  if (!noeud) return;
  auto& champs = noeud->referencants_;
  // The vector is sorted by descending address, and the search must use the same comparison as the
  // insertion. The position found also shows whether the field is already present, so registering
  // it twice has no effect.
  auto place = std::lower_bound(champs.begin(), champs.end(), champ, std::greater<TChampReference*>());
  if (place != champs.end() && *place == champ) return;
  champs.insert(place, champ);
  MarquerAVerifier();
}

// Only the pointer is stored, so a field has to be withdrawn before it is destroyed:
// DonnerReferencants and OublierTable call through it. Withdrawing from an undeclared class, or
// without a tree, does nothing.
void TReferentiel::RetirerChampReference(TChampReference* champ, TClasse classe) {
  TNoeudReferentiel* noeud = DonnerNoeud(classe);
  if (!noeud) return;
  auto& champs = noeud->referencants_;
  champs.erase(std::remove(champs.begin(), champs.end(), champ), champs.end());
  MarquerAVerifier();
}

void TReferentiel::OublierTable(TCustomTable* table) {
  // Goes up the ancestors for the same reason as DonnerReferencants: a field aimed at an ancestor
  // class may hold references into this table. The table's own fields are left out.
  for (TNoeudReferentiel* n = DonnerNoeud(table->ClasseArticle()); n; n = n->parent_) {
    // A copy, so that the loop stays valid if a field withdraws from the list while it forgets the
    // table.
    const std::vector<TChampReference*> champs = n->referencants_;
    for (TChampReference* champ : champs)
      if (champ->Table() != table) champ->OublierTable(table);
  }
}

bool TReferentiel::ParcourirTables(const TTraiterTable& traitement, TObject* base) {
  return DonnerRacine()->ParcourirTables(traitement, base);
}

std::vector<TCustomTable*> TReferentiel::DonnerTables(TClasse classe, TObject* base) {
  std::vector<TCustomTable*> tables;
  if (TNoeudReferentiel* noeud = DonnerNoeud(classe))
    noeud->ParcourirTables(
        [&tables](TCustomTable* table) {
          tables.push_back(table);
          return false;
        },
        base);
  return tables;
}

bool TReferentiel::SupprimerTables(TObject* base) {
  // Gathered first: freeing a table changes the tree being walked.
  std::vector<TCustomTable*> tables;
  ParcourirTables(
      [&tables](TCustomTable* table) {
        tables.push_back(table);
        return false;
      },
      base);
  // The table leaves the tree before it is freed, so its destruction does not find it still
  // recorded there.
  for (TCustomTable* table : tables)
    if (RetirerTable(table)) table->Free();
  return true;
}

bool TReferentiel::AssignerBase(TObject* source, TObject* destination) {
  SupprimerTables(destination);
  TNoeudReferentiel* racine = DonnerRacine();
  auto s = racine->tables_.find(source), d = racine->tables_.find(destination);
  if (s == racine->tables_.end() || d == racine->tables_.end() || !s->second || !d->second) return false;
  d->second->Assigner(s->second);
  return true;
}

TListeArticles* TReferentiel::DonnerReferencants(const TypeReferenceArticle& reference, TCustomFiltreArticle* filtre) {
  // A null table or an undeclared class yields an empty temporary list, not none, so the caller
  // can use and free the answer without testing it.
  TNoeudReferentiel* noeud = reference.Table ? DonnerNoeud(reference.Table->ClasseArticle()) : nullptr;
  if (!noeud) return Creer<TListeArticles>(true);
  return noeud->DonnerReferencants(reference, filtre);
}

TListeArticles* TReferentiel::DonnerReferencantsArticle(TArticle* article, TCustomFiltreArticle* filtre) {
  return DonnerReferencants(article ? article->DonnerReference() : TypeReferenceArticle{}, filtre);
}

std::vector<TDescriptionChamp> TReferentiel::DonnerChampsPublies(TClasse classe) {
  TNoeudReferentiel* noeud = DonnerNoeud(classe);
  return noeud ? noeud->DonnerChampsComplets() : std::vector<TDescriptionChamp>{};
}

const TInfosAcces* TReferentiel::DonnerInfosAcces(TClasse classe, int32_t noChamp) {
  TNoeudReferentiel* noeud = DonnerNoeud(classe);
  if (!noeud || noChamp < 0) return nullptr;
  // Finds the node that declares the field by climbing until the number is no longer an inherited
  // one. With 3 inherited and 2 own fields, number 4 gives k = 1 here, number 1 is sought in the
  // parent, and number 7 gives k = 4, past the end, so none. The path returned still belongs to
  // the node: the caller must not free it.
  for (TNoeudReferentiel* n = noeud; n; n = n->parent_) {
    const size_t debut = n->parent_ ? n->parent_->DonnerChampsComplets().size() : 0;
    if (static_cast<size_t>(noChamp) >= debut) {
      const size_t k = static_cast<size_t>(noChamp) - debut;
      return k < n->propres_.size() ? n->propres_[k].InfosAcces.get() : nullptr;
    }
  }
  return nullptr;
}

xmlNodePtr TReferentiel::SauverXML(xmlNodePtr noeud, TObject* base) {
  if (!noeud) return nullptr;
  xmlNodePtr referentiel = xmlNewChild(noeud, nullptr, BAD_CAST "referentiel", nullptr);
  DonnerRacine()->SauverXML(referentiel, base);
  return referentiel;
}

bool TReferentiel::AVerifier() { return AVerifierDrapeau(); }

namespace {

void Signaler(TResultat*& erreur, const std::string& message) {
  // The first call creates the accumulated result and later ones add to it, so one check can
  // report several errors.
  CumulerErreur(Creer<TErreur>(message), erreur, "TVerifierReferentiel.Verifier");
}

// The class that declares field k of the class of `noeud` (an ancestor's or its own).
TClasse ClasseDecrite(TNoeudReferentiel* noeud, size_t k) {
  for (TNoeudReferentiel* n = noeud; n; n = n->Parent()) {
    const size_t debut = n->Parent() ? n->Parent()->DonnerChampsComplets().size() : 0;
    if (k >= debut) return n->ClasseArticle();
  }
  return nullptr;
}

bool EstArticle(TClasse classe) { return classe && HeriteDe(classe, TArticle::ClasseStatique()); }

// Checks every access path of the node's computed fields, step by step; reports each wrong one
// (its first wrong step). True when one was reported.
bool VerifierChemins(TNoeudReferentiel* noeud, TResultat*& erreur) {
  bool faux = false;
  const std::vector<TDescriptionChamp> champs = noeud->DonnerChampsComplets();
  for (size_t k = 0; k < champs.size(); ++k) {
    const TDescriptionChamp& calcule = champs[k];
    if (!calcule.InfosAcces) continue;
    // These two variables describe where the path stands: the class that declares the field last
    // crossed and the class of that field. They start from the computed field itself.
    TClasse decritePrecedente = ClasseDecrite(noeud, k);
    TClasse classePrecedente = calcule.Classe;
    const int32_t n = calcule.InfosAcces->NombreEtapes();
    for (int32_t i = 0; i < n; ++i) {
      const TItemInfoAcces& etape = calcule.InfosAcces->Etape(i);
      // A step whose class is undeclared, or whose field number is out of range, leaves juste
      // false and is reported.
      TNoeudReferentiel* cible = TReferentiel::DonnerNoeud(etape.ClasseArticle);
      const std::vector<TDescriptionChamp> champsEtape =
          cible ? cible->DonnerChampsComplets() : std::vector<TDescriptionChamp>{};
      bool juste = false;
      if (cible && etape.NumeroChamp >= 0 && static_cast<size_t>(etape.NumeroChamp) < champsEtape.size()) {
        const TDescriptionChamp& p = champsEtape[static_cast<size_t>(etape.NumeroChamp)];
        const TClasse decrite = ClasseDecrite(cible, static_cast<size_t>(etape.NumeroChamp));
        // An intermediate step must cross a field whose class is an article class, and must join
        // the previous step in one of three ways: the field belongs to the current class or its
        // ancestor, it refers to the current class (a backward step), or it belongs to the class
        // the previous field led to.
        juste = EstArticle(p.Classe) &&
                (HeriteDe(decritePrecedente, decrite) || HeriteDe(decritePrecedente, p.Classe) ||
                 (classePrecedente && HeriteDe(classePrecedente, decrite)));
        // The last step is judged on the value it delivers, and this verdict replaces the one
        // above. A plain field must have the computed field's kind or feed an array; a reference
        // needs a TListeArticles. For a computed integer of A with path (A, reference to B), (B,
        // integer), step 0 passes because A declares its field, and step 1 because the kinds
        // agree.
        if (i == n - 1) {
          juste = (!EstArticle(p.Classe) && p.Genre != kGenreProprieteObjet && p.Genre == calcule.Genre) ||
                  (!EstArticle(p.Classe) && calcule.Classe && HeriteDe(calcule.Classe, TCustomArray::ClasseStatique())) ||
                  (EstArticle(p.Classe) && calcule.Classe && HeriteDe(calcule.Classe, TListeArticles::ClasseStatique()));
        }
        decritePrecedente = decrite;
        classePrecedente = p.Classe;
      }
      // Later steps are judged from this one's field, so the path is abandoned at its first wrong
      // step and the next computed field is taken.
      if (juste) continue;
      Signaler(erreur, "L'\xE9l\xE9ment (" + Nom(etape.ClasseArticle) + ", " + std::to_string(etape.NumeroChamp) +
                           ") du chemin est incorrect");
      faux = true;
      break;
    }
  }
  return faux;
}

// Checks the rules AjouterTable and Declarer are meant to keep, then the access paths, then the
// children. Errors in structure are gathered and the walk goes on; its True means only that a
// wrong path stopped it.
bool VerifierNoeud(TNoeudReferentiel* noeud, TResultat*& erreur) {
  const std::string classe = Nom(noeud->ClasseArticle());
  if (noeud->Parent() && noeud->Parent()->ClasseArticle() != noeud->ClasseArticle()->parent)
    Signaler(erreur, "La classe du noeud parent (" + Nom(noeud->Parent()->ClasseArticle()) +
                         ") n'est pas un anc\xEAtre de la classe du noeud (" + Nom(noeud->ClasseArticle()->parent) +
                         ")");
  for (const auto& [base, table] : noeud->Tables()) {
    if (base) {
      // Each ancestor of a node paired with a base must carry at least the null marker, or
      // SauverXML would stop above the table.
      if (noeud->Parent() && !noeud->Parent()->APaire(base))
        Signaler(erreur, "Le p\xE8re du noeud devrait avoir la m\xEAme base : " + classe);
      // A child paired with the same base would hide tables from ParcourirTables, which does not
      // go below a node that has a table.
      if (table) {
        for (TNoeudReferentiel* fils : noeud->Fils())
          if (fils->APaire(base)) {
            Signaler(erreur, "Un fils du noeud ne doit pas avoir la m\xEAme base : " + classe);
            break;
          }
      }
    } else if (!table) {
      Signaler(erreur, "Table et Base \xE0 NIL pour le noeud : " + classe);
    }
    // A null marker has no fields to examine.
    if (!table) continue;
    for (int32_t n = 0; n < table->NombreChamps(); ++n) {
      auto* reference = dynamic_cast<TChampReference*>(table->DonnerChamp(n));
      TNoeudReferentiel* cible = reference ? TReferentiel::DonnerNoeud(reference->ClasseReferencee()) : nullptr;
      // 1 means that this class comes before the class it refers to, the reverse of the order
      // Declarer produces. An ancestor or descendant gives 0 and is accepted. One error per table
      // is enough.
      if (cible && TNoeudReferentiel::ComparerOrdre(noeud, cible) == 1) {
        Signaler(erreur, "Erreur d'ordonnancement des tables dans le r\xE9" "f\xE9rentiel : " + classe + " --> " +
                             Nom(reference->ClasseReferencee()));
        break;
      }
    }
  }
  // A wrong access path stops the walk of the nodes.
  if (VerifierChemins(noeud, erreur)) return true;
  // Children are visited only when this node's paths are right. A subclass inherits the fields, so
  // a wrong path is not reported once more for each descendant.
  for (TNoeudReferentiel* fils : noeud->Fils())
    if (VerifierNoeud(fils, erreur)) return true;
  return false;
}

}  // namespace

TResultat* TReferentiel::Verifier() {
  TResultat* erreur = nullptr;
  if (Existe()) VerifierNoeud(Racine(), erreur);
  // Lowered even when errors were found: AVerifier tells whether something changed since the last
  // check, not whether the tree is right.
  AVerifierDrapeau() = false;
  return erreur;
}

// ---- TBase ----

TBase::TBase(const std::string& nom, bool referencementInterne) : TSerializable(false, nullptr, false) {
  // Parameter 0 holds the name and parameter 1 the internal referencing choice; Assigner copies
  // the same two.
  EcrireParametreString(0, nom);
  EcrireParametreBooleen(1, referencementInterne);
}

void TBase::BeforeDestruction() noexcept {
  // The state changes first, so the tables freed next already see a base being destroyed. They are
  // freed before the inherited part because they point back to this base. Existe is asked because
  // SupprimerTables would otherwise create the tree.
  etat_ = EI_Detruite;
  if (TReferentiel::Existe()) TReferentiel::SupprimerTables(this);
  TSerializable::BeforeDestruction();
}

TTable* TBase::CreerTable(TClasse classeArticle) { return Creer<TTable>(classeArticle, true, this); }

void TBase::Assigner(TBase* source, bool garderTables) {
  if (!source) return;
  EcrireParametreString(0, source->Nom());
  EcrireParametreBooleen(1, source->ReferencementInterne());
  if (!garderTables) TReferentiel::AssignerBase(source, this);
}

void TBase::CreerArticlesParDefaut() {
  // The visitor answers false so that the walk reaches the remaining tables; those that are not
  // TTable are passed over.
  ParcourirTables([](TCustomTable* table) {
    if (auto* t = dynamic_cast<TTable*>(table)) t->CreerArticlesParDefaut();
    return false;
  });
}

std::vector<TCustomTable*> TBase::DonnerTables(TClasse classeArticle) {
  return TReferentiel::DonnerTables(classeArticle, this);
}

TCustomTable* TBase::DonnerTable(TClasse classeArticle) {
  const std::vector<TCustomTable*> tables = DonnerTables(classeArticle);
  // Answers only when there is no ambiguity. An ancestor class whose subclasses have two tables in
  // this base gives none, as does a class without a table; DonnerTables gives the full list.
  return tables.size() == 1 ? tables.front() : nullptr;
}

void TBase::AffecterEtat(uint8_t etat) {
  // An unchanged state is not sent to the tables again. Otherwise the base takes the new state
  // before its tables do.
  if (etat == etat_) return;
  etat_ = etat;
  ParcourirTables([etat](TCustomTable* table) {
    if (auto* t = dynamic_cast<TTable*>(table)) t->AffecterEtat(etat);
    return false;
  });
}

bool TBase::ParcourirTables(const TTraiterTable& traitement) { return TReferentiel::ParcourirTables(traitement, this); }

xmlNodePtr TBase::SaveToXMLNode(xmlNodePtr noeud, uint8_t mode) {
  if (!noeud) return nullptr;
  // In this mode the class tree is written under the node received, which is itself returned; in
  // the others, the answer is the new "base" element that holds the tables.
  if (mode == kModeXmlReferentiel) {
    TReferentiel::SauverXML(noeud, this);
    return noeud;
  }
  xmlNodePtr base = xmlNewChild(noeud, nullptr, BAD_CAST "base", nullptr);
  DefinirAttributXml(base, "classe", ClassName());
  ParcourirTables([base, mode](TCustomTable* table) {
    table->SaveToXMLNode(base, mode);
    return false;
  });
  return base;
}

// ---- TypeBaseEtTable ----

int8_t TPolitiqueBaseEtTable::ComparerCroissant(const Type& a, const Type& b) {
  // Only the bases count: two values with the same base and different tables take the same place
  // in a sort.
  return TMethodesObject::Comparer(a.Base, b.Base, 0, nullptr);
}

namespace {
std::string TexteTable(TCustomTable* table) {
  if (!table) return "NIL";
  TClasse article = table->ClasseArticle();
  return std::string(table->ClassName()) + " de " + (article ? article->nom : "NIL");
}
// The bytes written or read through the formatter's stream since `debut`.
int32_t OctetsDepuis(IFormatter& f, int64_t debut) {
  TFlux* flux = f.DonnerFlux();
  // Without a stream nothing can be measured, and the count is 0.
  return flux ? static_cast<int32_t>(flux->Position() - debut) : 0;
}
}  // namespace

std::string TPolitiqueBaseEtTable::TexteValeur(const Type& valeur) {
  return std::string(valeur.Base ? valeur.Base->Nom() : "NIL") + " / " + TexteTable(valeur.Table);
}

std::string TPolitiqueBaseEtTable::AttributsTrace(const Type& valeur, TCustomTraceur* traceur) {
  return traceur->FormaterAttribut("Base", valeur.Base ? valeur.Base->DonnerTexte() : "NIL") +
         traceur->FormaterAttribut("Table", TexteTable(valeur.Table));
}

int32_t TPolitiqueBaseEtTable::Ecrire(IFormatter& f, TModeSerialisation mode, const Type& valeur) {
  const int64_t debut = f.DonnerFlux() ? f.DonnerFlux()->Position() : 0;
  // Base first, then table: Lire reads them back in this order, so the two methods must change
  // together.
  f.EcrireObjet(valeur.Base, mode);
  f.EcrireObjet(valeur.Table, mode);
  return OctetsDepuis(f, debut);
}

int32_t TPolitiqueBaseEtTable::Lire(IFormatter& f, TModeSerialisation mode, Type& valeur) {
  const int64_t debut = f.DonnerFlux() ? f.DonnerFlux()->Position() : 0;
  // Starts from an empty pair, so an object refused below leaves a null pointer and not an earlier
  // value. The old pointers are dropped without being freed.
  valeur = {};
  // An object of another class than announced is not kept (and not leaked).
  TObject* base = f.LireObjetInstance(mode);
  valeur.Base = dynamic_cast<TBase*>(base);
  if (base && !valeur.Base) base->Free();
  TObject* table = f.LireObjetInstance(mode);
  valeur.Table = dynamic_cast<TCustomTable*>(table);
  if (table && !valeur.Table) table->Free();
  return OctetsDepuis(f, debut);
}

IPtr<IMetaInfo> TPolitiqueBaseEtTable::InscrireMetaInfo() {
  return TSingletonMetaInfo::InscrireMetaInfoType(GuidDe("{0AEA4B07-197B-4D95-B0FB-40B4855818AD}"),
                                                  "TypeBaseEtTable", {});
}

KORVALE_INSTANCES_TYPE_VALEUR(TPolitiqueBaseEtTable, TMethodesBaseEtTable);

}  // namespace korvale
