#pragma once
// Counted lists (TEMPLATE_LISTE): `TListeCardinal` (32-bit unsigned) and `TListeString`
// (8-bit Windows-1252 strings), 0-based, and the forward iterator `TIterateurListeFwd`.
//
// A counted list is a plain record: an array whose length is its capacity, shared between lists,
// arrays and iterators until one of them writes (copy-on-write), and the number of elements in
// use. Before any write the list makes its array private when another holder shares it.
// An index below 0 counts from the end (index + count). Only DonnerElement... checks its index
// (ERangeError with the range-check message); every other index is the caller's duty.
// Thread-safety: none; a list is used by one thread at a time.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace korvale {

template <class T>
struct TListe {
  std::shared_ptr<std::vector<T>> tableau;  // its size is the capacity
  int32_t nombre = 0;
};

using TListeCardinal = TListe<uint32_t>;
using TListeString = TListe<std::string>;

void RendreUniqueListeCardinal(TListeCardinal& liste);
int32_t AjouterDansListeCardinal(TListeCardinal& liste, uint32_t element);
void AjouterValeursDansListeCardinal(TListeCardinal& liste, std::initializer_list<uint32_t> elements);
void AjouterListeDansListeCardinal(TListeCardinal& liste, const TListeCardinal& autre);
void CopierListeCardinal(TListeCardinal& destination, const TListeCardinal& source);
void ViderListeCardinal(TListeCardinal& liste);
bool EstDansListeCardinal(const TListeCardinal& liste, uint32_t element);
// Linear search from `debut`; the first index found, else -(count + 1).
int32_t ChercherDansListeCardinal(const TListeCardinal& liste, uint32_t element, int32_t debut);
uint32_t DonnerElementListeCardinal(const TListeCardinal& liste, int32_t indice);
uint32_t SupprimerIndiceListeCardinal(TListeCardinal& liste, int32_t indice);
int32_t SupprimerDeListeCardinal(TListeCardinal& liste, uint32_t element);
void ListeCardinalVersTableau(const TListeCardinal& liste, std::vector<uint32_t>& tableau);

void RendreUniqueListeString(TListeString& liste);
void AjouterDansListeString(TListeString& liste, const std::string& element);
void AjouterValeursDansListeString(TListeString& liste, std::initializer_list<std::string> elements);
void AjouterListeDansListeString(TListeString& liste, const TListeString& autre);
void AffecterListeString(TListeString& liste, std::initializer_list<std::string> elements);
// partager: the destination shares the source's array (copy-on-write); else a private copy.
void CopierListeString(const TListeString& source, bool partager, TListeString& destination);
void ViderListeString(TListeString& liste);
bool EstDansListeString(const TListeString& liste, const std::string& element);
// Exact (case-sensitive) comparison; the first index found, else -(count + 1).
int32_t ChercherDansListeString(const TListeString& liste, const std::string& element, int32_t debut);
std::string DonnerElementListeString(const TListeString& liste, int32_t indice);
void ListeStringVersTableau(const TListeString& liste, std::vector<std::string>& tableau);

// Walks a snapshot of a list: later changes of the list copy its array and do not reach the
// iterator. Owned by its creator.
class TIterateurListeFwd {
 public:
  explicit TIterateurListeFwd(const TListeCardinal& liste);
  bool Encore() const { return position_ != nombre_; }
  uint32_t Suivant() { return (*tableau_)[position_++]; }

 private:
  std::shared_ptr<const std::vector<uint32_t>> tableau_;
  int32_t nombre_;
  int32_t position_ = 0;
};

std::unique_ptr<TIterateurListeFwd> CreerIterateurListeCardinal(const TListeCardinal& liste);

}  // namespace korvale
