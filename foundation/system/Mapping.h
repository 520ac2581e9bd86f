#pragma once
// Mappings of 32-bit keys to 32-bit values (_TEMPLATE_MAPPING) and their iterator.
//
// A mapping is a plain record owned by its holder. Keys are unique; keys and values compare as
// unsigned 32-bit numbers. Pairs are kept in the order they were added; a key index keeps them in
// ascending key order and, when the value-index flag is set, a value index keeps them in
// ascending (value, key) order, so that a value is found from its key and a key from its value by
// binary search. Pairs are never removed one by one: a mapping only grows until emptied whole.
// Arrays are shared with copies and iterators until written (copy-on-write): an iterator walks the
// mapping as it was when the iterator was made.
// Thread-safety: none; a mapping is used by one thread at a time.

#include <cstdint>
#include <memory>
#include <vector>

namespace korvale {

struct TAssociationMapping {
  uint32_t cle = 0;
  uint32_t valeur = 0;
};

struct TMapping {
  std::shared_ptr<std::vector<TAssociationMapping>> paires;  // slot n = n-th pair added
  std::shared_ptr<std::vector<int32_t>> indexCles;           // slots in key order
  std::shared_ptr<std::vector<int32_t>> indexValeurs;        // slots in (value, key) order
  int32_t nombre = 0;
  bool avecIndexValeurs = false;
};

void AffecterIndexValeursMapping(TMapping& mapping, bool indexValeurs);  // then ViderMapping
void ViderMapping(TMapping& mapping);
void AffecterMapping(TMapping& mapping, uint32_t cle, uint32_t valeur);
uint32_t DonnerValeurMapping(const TMapping& mapping, uint32_t cle);  // 0 when absent
bool ExisteCleMapping(const TMapping& mapping, uint32_t cle);
// Through the value index (meaningful only when it is kept): the key of the first pair, in
// (value, key) order, holding the value.
bool ChercherCleMapping(const TMapping& mapping, uint32_t valeur, uint32_t& cle);
int32_t DonnerNombreMapping(const TMapping& mapping);

// Walk: Commencer; while Suivant: Courant. Owned by its creator.
class TIterateurMapping {
 public:
  virtual ~TIterateurMapping() = default;
};

class TITerateurMappingValeur : public TIterateurMapping {
 public:
  // By values: the value index when the mapping keeps one, else the key index.
  TITerateurMappingValeur(const TMapping& mapping, bool parValeurs, bool descendant);
  void Commencer() {}
  bool Suivant();
  uint32_t Courant() const;

 private:
  std::shared_ptr<const std::vector<int32_t>> index_;
  int32_t fin_;
  int32_t position_;
  bool descendant_;
  std::shared_ptr<const std::vector<TAssociationMapping>> paires_;
};

std::unique_ptr<TITerateurMappingValeur> CreerIterateurMapping(const TMapping& mapping,
                                                               bool parValeurs, bool descendant);

}  // namespace korvale
