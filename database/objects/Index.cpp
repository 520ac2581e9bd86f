/*
 * Keeps the rows of a table in key order for ranked access, key lookup and duplicate detection. A
 * row sits either in tries_, ordered by key and then row number and addressed by ranks from 1, or
 * in aTrier_, where it waits to be placed. Writers call Desindexer before a value changes and
 * Indexer after it. Ranked reads and key lookups first call Trier, which empties aTrier_ into
 * tries_ by binary search. TIndexReferences applies the same machinery to a single reference
 * field.
 */
#include "database/objects/Index.h"

#include "database/objects/Article.h"
#include "database/objects/Champ.h"
#include "database/objects/Table.h"

namespace korvale {

namespace {
const char* NomUnicite(uint8_t unicite) {
  switch (unicite) {
    case kUniciteCle:
      return "unique";
    case kUniciteCleSaufNulle:
      return "saufzero";
    default:
      return "sans";
  }
}
uint32_t U(int32_t ligne) { return static_cast<uint32_t>(ligne); }
}  // namespace

TIndex::TIndex(std::string nom, uint8_t unicite, const std::vector<TDefinitionCle>& definition, TCustomTable* table)
    : nom_(std::move(nom)), table_(table) {
  // Without a table the index stays empty, with no key and its default uniqueness;
  // TIndexReferences takes this path and sets its table and key itself.
  if (!table) return;
  unicite_ = unicite;
  for (const TDefinitionCle& d : definition) AjouterChamp(d.NumeroChamp, d.Sens, d.Mode);
  // Every live row waits to be placed (row numbers ascending, the order of "Index0").
  const int32_t dernier = table->IndicesExternes().DernierIndice();
  for (int32_t e = 0; e <= dernier; ++e)
    if (table->EstNumeroValide(e)) aTrier_.AjouterTrie(U(e));
  // A unique index is sorted now, while the others wait for their first read.
  if (unicite_ != kUniciteSans) Trier();
}

TIndex::~TIndex() { etat_ = EI_Detruite; }

void TIndex::AjouterChamp(int32_t numero, uint8_t sens, int32_t mode) {
  TCustomChamp* champ = table_ ? table_->DonnerChamp(numero) : nullptr;
  if (!champ) throw Exception("Champ d'index inexistant : " + std::to_string(numero));
  items_.push_back({champ, numero, sens, mode});
  if (numero <= 255) concernes_.Ajouter(numero);
}

void TIndex::Vider() {
  tries_.Vider();
  aTrier_.Vider();
}

// Copies row numbers only, not the key, uniqueness or state, so the order holds here only if both
// indexes sort the same rows on the same key.
void TIndex::Assigner(TIndex* source) {
  if (!source) return;
  tries_.Copier(source->tries_);
  aTrier_.Copier(source->aTrier_);
}

// Leaving the loading state makes a unique index place its waiting rows at once. If one is refused
// the state goes back to EI_EnChargement, so a caller learns of the failure by reading the state.
// Rows placed before the refusal stay placed.
void TIndex::AffecterEtat(uint8_t etat) {
  if (etat == etat_) return;
  if (etat_ == EI_EnChargement && etat == EI_Valide && unicite_ != kUniciteSans) {
    etat_ = EI_Valide;  // so that Trier places rows at once
    if (!Trier()) etat_ = EI_EnChargement;
    return;
  }
  etat_ = etat;
}

bool TIndex::ContientChampCalcule() const {
  for (const TItem& item : items_)
    if (item.Champ->EstCalcule()) return true;
  return false;
}

bool TIndex::Trier() {
  for (const TItem& item : items_) {
    // A computed key field with dropped values makes the present order unreliable, so the sorted
    // rows all go back to waiting. One such field is enough, hence the break.
    if (!item.Champ->EstCalcule() || !item.Champ->EstARecalculer()) continue;
    for (int32_t r = 1; r <= tries_.DonnerNombre(); ++r) aTrier_.AjouterTrie(tries_.DonnerIndice(r));
    tries_.Vider();
    break;
  }
  while (aTrier_.DonnerNombre() > 0) {
    const int32_t ligne = static_cast<int32_t>(aTrier_.DonnerIndice(1));
    // Forced indexing removes the row from aTrier_ when it succeeds, which is what moves the loop
    // on. A refused row stays first in the list, so going on would loop forever; it and the rows
    // behind it keep waiting.
    if (!Indexer(ligne, {}, true, false)) return false;
  }
  return true;
}

// The first key field that differs decides, and its sign is turned for a decreasing field. Zero
// means equal keys, not the same row.
int8_t TIndex::ComparerLignes(int32_t a, int32_t b) {
  for (const TItem& item : items_) {
    int8_t c = item.Champ->Comparer(item.Champ, a, b, item.Mode, nullptr);
    if (item.Sens == kSensDecroissant) c = static_cast<int8_t>(-c);
    if (c != 0) return c;
  }
  return 0;
}

int8_t TIndex::ComparerArticle(TArticle* article, int32_t ligne) {
  TCustomTable* source = article->Table();
  for (const TItem& item : items_) {
    TCustomChamp* champ = source ? source->DonnerChamp(item.Numero) : nullptr;
    // A key field that the article's table does not have is skipped, so it counts as equal.
    if (!champ) continue;
    int8_t c = item.Champ->Comparer(champ, article->Ligne(), ligne, item.Mode, nullptr);
    if (item.Sens == kSensDecroissant) c = static_cast<int8_t>(-c);
    if (c != 0) return c;
  }
  return 0;
}

// The key is null only when all its fields are empty; one filled field is enough to make it count
// for uniqueness.
bool TIndex::EstCleNulle(int32_t ligne) {
  for (const TItem& item : items_)
    if (!item.Champ->EstValeurNulle(ligne)) return false;
  return true;
}

bool TIndex::EstCleNulleArticle(TArticle* article) {
  TCustomTable* source = article->Table();
  for (const TItem& item : items_) {
    TCustomChamp* champ = source ? source->DonnerChamp(item.Numero) : nullptr;
    if (champ && !champ->EstValeurNulle(article->Ligne())) return false;
  }
  return true;
}

void TIndex::RechercherLigne(int32_t ligne, int32_t& rang, bool& cleEgale, bool& memeLigne) {
  rang = kAucuneLigne;
  cleEgale = false;
  memeLigne = false;
  // Both bounds lie outside the valid ranks and are never read: rank 0 is before the first row,
  // count + 1 after the last.
  int32_t lo = 0, hi = tries_.DonnerNombre() + 1;
  while (lo + 1 < hi) {
    const int32_t mid = (lo + hi) / 2;
    const int32_t r = static_cast<int32_t>(tries_.DonnerIndice(mid));
    // Recognises the row itself, but the search reaches it only if its stored values still match
    // its place; hence the need to call Desindexer before changing a key.
    if (r == ligne) {
      rang = mid;
      memeLigne = true;
      return;
    }
    const int8_t c = ComparerLignes(ligne, r);
    if (c < 0) {
      hi = mid;
    } else if (c > 0) {
      lo = mid;
    } else {
      cleEgale = true;
      // Equal keys are ordered by row number, giving each row one definite place. With rows 4, 7,
      // 9 sharing a key, row 8 goes right of 7 at rank 2, then left of 9 at rank 3, and ends with
      // rang 3.
      if (r > ligne)
        hi = mid;
      else
        lo = mid;
    }
  }
  rang = hi;
}

// Returns 0 when the key or the article's own row is found, 1 when rang is the first row with a
// greater key, 2 when no row follows. With keys 3, 5, 5, 8, an article of key 5 gives rank 2 and
// status 0, key 6 gives rank 4 and status 1, key 9 gives kAucuneLigne and status 2.
int32_t TIndex::RechercherArticle(TArticle* article, int32_t& rang, bool& cleEgaleTrouvee) {
  int32_t statut = 2;
  rang = kAucuneLigne;
  cleEgaleTrouvee = false;
  Trier();
  const TypeReferenceArticle reference = article->DonnerReference();
  const int32_t memorise = article->Rang();
  // The remembered rank may be out of date, so it is checked against the count, the row and the
  // key before use. This exit leaves cleEgaleTrouvee False, so DetecterDoublon does not take the
  // article's own row for a duplicate.
  if (reference.Table == table_ && reference.Ligne != kAucuneLigne && memorise >= 1 &&
      memorise <= tries_.DonnerNombre() && static_cast<int32_t>(tries_.DonnerIndice(memorise)) == reference.Ligne &&
      ComparerArticle(article, reference.Ligne) == 0) {
    rang = memorise;
    return 0;
  }
  // The article's own row of this table (a kind-0 article), if it has one.
  const int32_t propre = article->Table() == table_ ? article->Ligne() : kAucuneLigne;
  int32_t lo = 0, hi = tries_.DonnerNombre() + 1;
  while (lo + 1 < hi) {
    const int32_t mid = (lo + hi) / 2;
    const int32_t r = static_cast<int32_t>(tries_.DonnerIndice(mid));
    if (r == propre) {
      hi = mid;
      statut = 0;
      break;
    }
    const int8_t c = ComparerArticle(article, r);
    if (c < 0) {
      hi = mid;
    } else if (c > 0) {
      lo = mid;
    } else {
      cleEgaleTrouvee = true;
      statut = 0;
      // Keeps searching to the left, so that rang ends on the lowest rank met among equal keys.
      hi = mid;
      rang = mid;
    }
  }
  if (rang == kAucuneLigne) rang = hi;
  if (rang > tries_.DonnerNombre())
    rang = kAucuneLigne;
  else if (statut == 2)
    statut = 1;
  article->DefinirRang(rang);
  return statut;
}

// Does not sort first, so a row still waiting answers False.
bool TIndex::LigneEstTriee(int32_t ligne) {
  int32_t rang = 0;
  bool egale = false, meme = false;
  RechercherLigne(ligne, rang, egale, meme);
  return meme;
}

int32_t TIndex::DonnerRangLigne(int32_t ligne) {
  Trier();
  int32_t rang = 0;
  bool egale = false, meme = false;
  RechercherLigne(ligne, rang, egale, meme);
  // An absent row gets count + 1, a rank for which DonnerLigneParRang answers kAucuneLigne.
  return meme ? rang : tries_.DonnerNombre() + 1;
}

int32_t TIndex::DonnerLigneParRang(int32_t rang) {
  Trier();
  if (rang < 1 || rang > tries_.DonnerNombre()) return kAucuneLigne;
  return static_cast<int32_t>(tries_.DonnerIndice(rang));
}

TListeArticles* TIndex::DonnerListeArticles() {
  Trier();
  auto* liste = Creer<TListeArticles>(true);
  for (int32_t r = 1; r <= tries_.DonnerNombre(); ++r)
    liste->AjouterNumero(static_cast<int32_t>(tries_.DonnerIndice(r)), table_);
  return liste;
}

// A change that touches no key field cannot create a duplicate and costs no search. Otherwise the
// search may sort waiting rows and updates the article's remembered rank.
bool TIndex::DetecterDoublon(TArticle* article, int32_t, const TEnsembleChamps& changements) {
  if (unicite_ == kUniciteSans || !concernes_.Rencontre(changements)) return false;
  int32_t rang = 0;
  bool egale = false;
  RechercherArticle(article, rang, egale);
  if (unicite_ == kUniciteCleSaufNulle && egale && EstCleNulleArticle(article)) return false;
  return egale;
}

bool TIndex::Indexer(int32_t ligne, const TEnsembleChamps& changements, bool forcer, bool creation) {
  if (etat_ == EI_Detruite && !forcer) return true;
  if (etat_ == EI_EnChargement && !forcer) {
    aTrier_.AjouterTrie(U(ligne));
    return true;
  }
  // A unique index places the row during the write so that a duplicate is refused there and then;
  // a non-unique one only queues it, unless forced by Trier.
  if (forcer || (unicite_ != kUniciteSans && (creation || concernes_.Rencontre(changements)))) {
    int32_t rang = 0;
    bool egale = false, meme = false;
    RechercherLigne(ligne, rang, egale, meme);
    if (meme) {
      aTrier_.SupprimerValeur(U(ligne));
      return true;
    }
    // An equal key is refused under uniqueness, except a wholly null key under
    // kUniciteCleSaufNulle. A refusal changes neither list, so a row that was waiting still waits.
    bool accepte = !(unicite_ != kUniciteSans && egale);
    if (!accepte && unicite_ == kUniciteCleSaufNulle && EstCleNulle(ligne)) accepte = true;
    if (accepte) {
      tries_.InsererALaPosition(U(ligne), rang);
      aTrier_.SupprimerValeur(U(ligne));
    }
    return accepte;
  }
  if (!creation && !concernes_.Rencontre(changements)) return true;
  aTrier_.AjouterTrie(U(ligne));
  return true;
}

// Must run while the row still holds its old values, since the search compares them. A waiting row
// is not in tries_ and needs no search. A modified row is left waiting, a deleted one leaves both
// lists.
void TIndex::Desindexer(int32_t ligne, const TEnsembleChamps& changements, bool suppression) {
  if ((concernes_.Rencontre(changements) || suppression) && !aTrier_.Existe(U(ligne))) {
    int32_t rang = 0;
    bool egale = false, meme = false;
    RechercherLigne(ligne, rang, egale, meme);
    if (meme) tries_.SupprimerALaPosition(rang);
    if (!suppression) aTrier_.AjouterTrie(U(ligne));
  } else if (suppression) {
    aTrier_.SupprimerValeur(U(ligne));
  }
}

xmlNodePtr TIndex::SaveToXMLNode(xmlNodePtr noeud, uint8_t mode) {
  if (mode != 1 || !noeud) return nullptr;
  xmlNodePtr index = xmlNewChild(noeud, nullptr, BAD_CAST "index", nullptr);
  // The name may hold Windows-1252 characters and needs the conversion; the other attributes are
  // plain ASCII and go straight to libxml2.
  DefinirAttributXml(index, "nom", nom_);
  xmlSetProp(index, BAD_CAST "unicite", BAD_CAST NomUnicite(unicite_));
  for (const TItem& item : items_) {
    xmlNodePtr champ = item.Champ->SaveToXMLNode(index);
    xmlSetProp(champ, BAD_CAST "sens", BAD_CAST(item.Sens == kSensDecroissant ? "decroissant" : "croissant"));
    xmlSetProp(champ, BAD_CAST "mode", BAD_CAST std::to_string(item.Mode).c_str());
  }
  return index;
}

// ---- TIndexReferences ----

TIndexReferences::TIndexReferences(TChampReference* champ) : TIndex("", kUniciteSans, {}, nullptr), champ_(champ) {
  DefinirTable(champ->Table());
  // The key: the field itself, increasing, mode 0 (the field need not be among the table's
  // numbered fields: the origin field of a transitory table is not).
  AjouterItem({champ, champ->Numero(), kSensCroissant, 0});
}

int32_t TIndexReferences::RechercherReference(const TypeReferenceArticle& reference, int32_t& rang, bool& trouve) {
  int32_t statut = 2;
  rang = kAucuneLigne;
  trouve = false;
  Trier();
  int32_t lo = 0, hi = NombreTries() + 1;
  while (lo + 1 < hi) {
    const int32_t mid = (lo + hi) / 2;
    const int32_t r = static_cast<int32_t>(Tries().DonnerIndice(mid));
    // Mode 0 and increasing order must match the key set in the constructor, or the halving would
    // go the wrong way.
    const int8_t c = TMethodesReferenceArticle::Comparer(reference, champ_->DonnerValeur(r), 0, nullptr);
    if (c < 0) {
      hi = mid;
    } else if (c > 0) {
      lo = mid;
    } else {
      trouve = true;
      statut = 0;
      hi = mid;
      rang = mid;
    }
  }
  if (rang == kAucuneLigne) rang = hi;
  if (rang > NombreTries())
    rang = kAucuneLigne;
  else if (statut == 2)
    statut = 1;
  return statut;
}

TListeArticles* TIndexReferences::DonnerReferencants(const TypeReferenceArticle& reference,
                                                     TCustomFiltreArticle* filtre) {
  auto* liste = Creer<TListeArticles>(true);
  int32_t rang = 0;
  bool trouve = false;
  RechercherReference(reference, rang, trouve);
  if (!trouve) return liste;
  // The rows first: a filter may change the references it is shown (and so this index).
  std::vector<int32_t> lignes;
  for (int32_t r = rang; r <= NombreTries(); ++r) {
    const int32_t ligne = static_cast<int32_t>(Tries().DonnerIndice(r));
    // Equal references are contiguous from the first rank found, so the first different one ends
    // the scan.
    if (!(champ_->DonnerValeur(ligne) == reference)) break;
    lignes.push_back(ligne);
  }
  for (int32_t ligne : lignes) {
    if (filtre) {
      filtre->AffecterReference({Table(), ligne});
      if (!filtre->Traiter(champ_)) continue;
    }
    liste->AjouterNumero(ligne, Table());
  }
  return liste;
}

}  // namespace korvale
