#include "foundation/system/ListesComptees.h"

#include "foundation/system/ERangeError.h"

namespace korvale {
namespace {

template <class T>
void RendreUnique(TListe<T>& l) {
  if (l.tableau && l.tableau.use_count() > 1) l.tableau = std::make_shared<std::vector<T>>(*l.tableau);
}

template <class T>
int32_t Ajouter(TListe<T>& l, const T& e) {
  if (!l.tableau) l.tableau = std::make_shared<std::vector<T>>();
  RendreUnique(l);
  if (static_cast<int32_t>(l.tableau->size()) == l.nombre) l.tableau->resize(l.tableau->size() + 20);
  (*l.tableau)[l.nombre] = e;
  return l.nombre++;
}

template <class T>
void AjouterListe(TListe<T>& l, const TListe<T>& autre) {
  RendreUnique(l);
  // Read through a local holder: the other list may be this list.
  const std::shared_ptr<std::vector<T>> source = autre.tableau;
  const int32_t n = autre.nombre;
  for (int32_t i = 0; i < n; ++i) Ajouter(l, (*source)[i]);
}

template <class T>
void Vider(TListe<T>& l) {
  l.tableau.reset();
  l.nombre = 0;
}

template <class T>
int32_t Normaliser(const TListe<T>& l, int32_t indice) {
  return indice < 0 ? indice + l.nombre : indice;
}

template <class T>
int32_t Chercher(const TListe<T>& l, const T& e, int32_t debut) {
  for (int32_t i = Normaliser(l, debut); i < l.nombre; ++i) {
    if (i >= 0 && (*l.tableau)[i] == e) return i;
  }
  return -(l.nombre + 1);
}

template <class T>
T Donner(const TListe<T>& l, int32_t indice) {
  const int32_t i = Normaliser(l, indice);
  if (i < 0 || i >= l.nombre) throw ERangeError(SysConst_SRangeError);
  return (*l.tableau)[i];
}

template <class T>
void VersTableau(const TListe<T>& l, std::vector<T>& tableau) {
  tableau.clear();
  if (l.nombre > 0) tableau.assign(l.tableau->begin(), l.tableau->begin() + l.nombre);
}

}  // namespace

void RendreUniqueListeCardinal(TListeCardinal& liste) { RendreUnique(liste); }
int32_t AjouterDansListeCardinal(TListeCardinal& liste, uint32_t element) {
  return Ajouter(liste, element);
}
void AjouterValeursDansListeCardinal(TListeCardinal& liste, std::initializer_list<uint32_t> elements) {
  for (uint32_t e : elements) Ajouter(liste, e);
}
void AjouterListeDansListeCardinal(TListeCardinal& liste, const TListeCardinal& autre) {
  AjouterListe(liste, autre);
}
void CopierListeCardinal(TListeCardinal& destination, const TListeCardinal& source) {
  auto copie = source.tableau ? std::make_shared<std::vector<uint32_t>>(*source.tableau) : nullptr;
  destination.nombre = source.nombre;
  destination.tableau = std::move(copie);
}
void ViderListeCardinal(TListeCardinal& liste) { Vider(liste); }
bool EstDansListeCardinal(const TListeCardinal& liste, uint32_t element) {
  return Chercher(liste, element, 0) >= 0;
}
int32_t ChercherDansListeCardinal(const TListeCardinal& liste, uint32_t element, int32_t debut) {
  return Chercher(liste, element, debut);
}
uint32_t DonnerElementListeCardinal(const TListeCardinal& liste, int32_t indice) {
  return Donner(liste, indice);
}
uint32_t SupprimerIndiceListeCardinal(TListeCardinal& liste, int32_t indice) {
  const int32_t i = Normaliser(liste, indice);
  RendreUnique(liste);
  std::vector<uint32_t>& t = *liste.tableau;
  const uint32_t e = t[i];
  for (int32_t k = i; k < liste.nombre - 1; ++k) t[k] = t[k + 1];
  t[liste.nombre - 1] = 0;
  --liste.nombre;
  return e;
}
int32_t SupprimerDeListeCardinal(TListeCardinal& liste, uint32_t element) {
  const int32_t i = Chercher(liste, element, 0);
  if (i >= 0) SupprimerIndiceListeCardinal(liste, i);
  return i;
}
void ListeCardinalVersTableau(const TListeCardinal& liste, std::vector<uint32_t>& tableau) {
  VersTableau(liste, tableau);
}

void RendreUniqueListeString(TListeString& liste) { RendreUnique(liste); }
void AjouterDansListeString(TListeString& liste, const std::string& element) {
  Ajouter(liste, element);
}
void AjouterValeursDansListeString(TListeString& liste, std::initializer_list<std::string> elements) {
  for (const std::string& e : elements) Ajouter(liste, e);
}
void AjouterListeDansListeString(TListeString& liste, const TListeString& autre) {
  AjouterListe(liste, autre);
}
void AffecterListeString(TListeString& liste, std::initializer_list<std::string> elements) {
  Vider(liste);
  for (const std::string& e : elements) Ajouter(liste, e);
}
void CopierListeString(const TListeString& source, bool partager, TListeString& destination) {
  auto tableau = partager || !source.tableau
                     ? source.tableau
                     : std::make_shared<std::vector<std::string>>(*source.tableau);
  destination.nombre = source.nombre;
  destination.tableau = std::move(tableau);
}
void ViderListeString(TListeString& liste) { Vider(liste); }
bool EstDansListeString(const TListeString& liste, const std::string& element) {
  return Chercher(liste, element, 0) >= 0;
}
int32_t ChercherDansListeString(const TListeString& liste, const std::string& element, int32_t debut) {
  return Chercher(liste, element, debut);
}
std::string DonnerElementListeString(const TListeString& liste, int32_t indice) {
  return Donner(liste, indice);
}
void ListeStringVersTableau(const TListeString& liste, std::vector<std::string>& tableau) {
  VersTableau(liste, tableau);
}

TIterateurListeFwd::TIterateurListeFwd(const TListeCardinal& liste)
    : tableau_(liste.tableau), nombre_(liste.nombre) {}

std::unique_ptr<TIterateurListeFwd> CreerIterateurListeCardinal(const TListeCardinal& liste) {
  return std::make_unique<TIterateurListeFwd>(liste);
}

}  // namespace korvale
