#include "foundation/values/Arrays.h"

#include <algorithm>
#include <type_traits>

#include "foundation/objects/Exception.h"

namespace korvale {
namespace {

const char* const kErreurLecture = "Erreur de lecture du flux";

// A read the formatter could not do refuses the whole stream.
int32_t Lu(int32_t octets) {
  if (octets == -1) throw EReadError(kErreurLecture);
  return octets;
}

std::string Decimal(int64_t n) { return std::to_string(n); }

// A parameter of the same class holding the same name, reserve and value; none when the class
// cannot be created.
TCustomParametre* CopierParametre(TCustomParametre* source) {
  TClasse classe = source->ClassType();
  if (!classe->fabrique) return nullptr;
  auto* copie = dynamic_cast<TCustomParametre*>(classe->fabrique(false, nullptr, false));
  if (!copie) return nullptr;
  copie->Assigner(source);
  copie->Reserve = source->Reserve;
  return copie;
}

}  // namespace

// ---- Instanciator ----

TObject* TInstanciateurArray::Instancier() { return InstancierArray(0, 100); }

TCustomArray* TInstanciateurArray::InstancierArray(int32_t taille, int32_t incrementTaille) {
  return fabrique_ ? fabrique_(taille, incrementTaille) : nullptr;
}

bool TInstanciateurArray::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInstanciateurArray>(this, iid, sortie) || TCustomInstanciateur::DonnerInterface(iid, sortie);
}

// ---- TCustomArray ----

TCustomArray::TCustomArray(int32_t, int32_t incrementTaille)
    : TObjetSerialisable(false, nullptr, false), IncrementTaille(incrementTaille) {}

TCustomArray::~TCustomArray() { RemplacerParam(nullptr, false); }

bool TCustomArray::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ITracable>(this, iid, sortie) || TObjetSerialisable::DonnerInterface(iid, sortie);
}

void TCustomArray::RemplacerParam(TCustomParametre* parametre, bool possede) {
  if (parametre == param_) {
    paramPossede_ = paramPossede_ || possede;
    return;
  }
  TCustomParametre* ancien = param_;
  const bool ancienPossede = paramPossede_;
  param_ = parametre;
  paramPossede_ = possede && parametre;
  if (ancienPossede) korvale::Free(ancien);
}

void TCustomArray::AffecterModeComparaison(int32_t mode) {
  if (mode == mode_) return;
  if (toujoursTrie_) {
    Trier(mode, param_);
  } else {
    mode_ = mode;
    trie_ = false;
  }
}

void TCustomArray::AffecterParamComparaison(TCustomParametre* parametre) {
  if (parametre == param_) return;
  if (toujoursTrie_) {
    Trier(mode_, parametre);
  } else {
    RemplacerParam(parametre, false);
    trie_ = false;
  }
}

void TCustomArray::AffecterToujoursTrie(bool toujoursTrie) {
  if (toujoursTrie == toujoursTrie_) return;
  if (toujoursTrie)
    Retrier();
  else
    doublons_ = true;
  toujoursTrie_ = toujoursTrie;
}

void TCustomArray::AffecterDoublonsAutorises(bool doublonsAutorises) {
  if (doublonsAutorises == doublons_) return;
  if (doublonsAutorises) {
    doublons_ = true;
  } else {
    AffecterToujoursTrie(true);
    // Equal elements already present stay, and so does the flag.
    doublons_ = ContientDoublons(mode_, param_);
  }
}

void TCustomArray::Trier(int32_t mode, TCustomParametre* parametre) {
  if (trie_ && mode == mode_ && parametre == param_) return;
  mode_ = mode;
  RemplacerParam(parametre, false);
  TriRapide(0, DonnerNombreElements() - 1);
  trie_ = true;
}

// The exchange sort around the middle element. A comparison that answers something else than
// -1, 0 or 1 abandons the range it happened in. The smaller side is sorted by recursion and the
// larger one by the loop, so the depth stays logarithmic; the sides are independent, so the
// result is the one of the plain recursion.
void TCustomArray::TriRapide(int32_t bas, int32_t haut) {
  while (bas < haut) {
    Echanger(bas, static_cast<int32_t>((static_cast<uint32_t>(bas) + static_cast<uint32_t>(haut)) / 2));
    int32_t dernier = bas;
    for (int32_t i = bas + 1; i <= haut; ++i) {
      const int8_t r = ComparerElements(i, bas, mode_, param_);
      if (r == -1) {
        ++dernier;
        Echanger(i, dernier);
      } else if (r == 0) {
        doublons_ = true;
      } else if (r != 1) {
        return;
      }
    }
    Echanger(bas, dernier);
    if (dernier - bas < haut - dernier) {
      TriRapide(bas, dernier - 1);
      bas = dernier + 1;
    } else {
      TriRapide(dernier + 1, haut);
      haut = dernier - 1;
    }
  }
}

bool TCustomArray::ContientDoublons(int32_t mode, TCustomParametre* parametre) {
  const bool trieAinsi = trie_ && mode == mode_ && parametre == param_;
  if (trieAinsi && !doublons_) return false;
  const int32_t n = DonnerNombreElements();
  if (n < 2) return false;
  for (int32_t i = 0; i <= n - 2; ++i) {
    const int32_t finJ = trieAinsi ? i + 1 : n - 1;
    for (int32_t j = i + 1; j <= finJ; ++j)
      if (ComparerElements(i, j, mode, parametre) == 0) return true;
  }
  return false;
}

void TCustomArray::Vider() {
  const int32_t n = DonnerNombreElements();
  for (int32_t i = 0; i < n; ++i) LibererElement(i);
  AffecterNombreElements(0);
}

TCustomArray* TCustomArray::Cloner() {
  TCustomArray* copie = CreerMemeClasse();
  copie->Assigner(this);
  return copie;
}

void TCustomArray::CopierReglages(const TCustomArray& source) {
  IncrementTaille = source.IncrementTaille;
  LibererElements = source.LibererElements;
  trie_ = source.trie_;
  mode_ = source.mode_;
  // A parameter the source owns would die with it: the copy gets its own.
  TCustomParametre* copie = source.paramPossede_ && source.param_ ? CopierParametre(source.param_) : nullptr;
  if (copie)
    RemplacerParam(copie, true);
  else
    RemplacerParam(source.param_, false);
  toujoursTrie_ = source.toujoursTrie_;
  doublons_ = source.doublons_;
  tracable_ = source.tracable_;
}

void TCustomArray::Ecrire(IFormatter& formatter, TModeSerialisation mode) {
  TObjetSerialisable::Ecrire(formatter, mode);
  formatter.EcrireInteger(DonnerTaille());
  formatter.EcrireInteger(IncrementTaille);
  formatter.EcrireBooleen(LibererElements);
  formatter.EcrireBooleen(trie_);
  formatter.EcrireInteger(mode_);
  formatter.EcrireObjet(static_cast<TObject*>(param_), mode);
  formatter.EcrireBooleen(toujoursTrie_);
  formatter.EcrireBooleen(doublons_);
  formatter.EcrireBooleen(tracable_);
  const int32_t n = DonnerNombreElements();
  formatter.EcrireInteger(n);
  for (int32_t i = 0; i < n; ++i) EcrireElement(i, formatter, mode);
}

void TCustomArray::Lire(IFormatter& formatter, TModeSerialisation mode) {
  Vider();
  try {
    TObjetSerialisable::Lire(formatter, mode);
    int32_t taille = 0, increment = 0, modeComparaison = 0, nombre = 0;
    bool liberer = false, trie = false, toujoursTrie = false, doublons = false, tracable = false;
    Lu(formatter.LireInteger(taille));
    Lu(formatter.LireInteger(increment));
    Lu(formatter.LireBooleen(liberer));
    Lu(formatter.LireBooleen(trie));
    Lu(formatter.LireInteger(modeComparaison));
    TObject* objet = formatter.LireObjetInstance(mode);
    auto* parametre = dynamic_cast<TCustomParametre*>(objet);
    if (objet && !parametre) {
      korvale::Free(objet);
      LeverTranstypageIncorrect();
    }
    // The array owns the parameter it read: it is no longer left to the collector.
    if (parametre) parametre->DefinirTemporaire(false);
    RemplacerParam(parametre, parametre != nullptr);
    Lu(formatter.LireBooleen(toujoursTrie));
    Lu(formatter.LireBooleen(doublons));
    Lu(formatter.LireBooleen(tracable));
    Lu(formatter.LireInteger(nombre));
    // The count is checked against what the stream can still hold before anything is
    // allocated; a capacity below the count is never written.
    const TFlux* flux = formatter.DonnerFlux();
    if (nombre < 0 || taille < nombre || (flux && nombre > flux->Restant() / TailleMinimaleElement()))
      throw EReadError(kErreurLecture);
    IncrementTaille = increment;
    LibererElements = liberer;
    trie_ = trie;
    mode_ = modeComparaison;
    toujoursTrie_ = toujoursTrie;
    doublons_ = doublons;
    tracable_ = tracable;
    AffecterTaille(taille);
    AffecterNombreElements(nombre);
    for (int32_t i = 0; i < nombre; ++i) Lu(LireElement(i, formatter, mode));
  } catch (...) {
    Vider();
    throw;
  }
}

std::string TCustomArray::DonnerTexteTrace(TCustomTraceur* traceur) {
  if (!tracable_) return {};
  if (!traceur) traceur = DonnerTraceurParDefaut();
  std::string texte = traceur->FormaterAttribut("NombreElements", Decimal(DonnerNombreElements()));
  texte += traceur->FormaterAttribut("Taille", Decimal(DonnerTaille()));
  texte += traceur->FormaterAttribut("IncrementTaille", Decimal(IncrementTaille));
  texte += traceur->FormaterAttribut("LibererElements", Decimal(LibererElements));
  texte += traceur->FormaterAttribut("Trie", Decimal(trie_));
  texte += traceur->FormaterAttribut("ModeComparaison", Decimal(mode_));
  texte += traceur->FormaterAttribut("ToujoursTrie", Decimal(toujoursTrie_));
  texte += traceur->FormaterAttribut("DoublonsAutorises", Decimal(doublons_));
  return texte;
}

std::string TCustomArray::TracerContenu(uint8_t options, TCustomTraceur* traceur) {
  if (!tracable_) return {};
  if (!traceur) traceur = DonnerTraceurParDefaut();
  std::string texte = traceur->OuvrirElement("ParamComparaison", "ParamComparaison");
  texte += TMethodesObject::Tracer(param_, options, traceur);
  texte += traceur->FermerElement("ParamComparaison");
  texte += traceur->OuvrirElement("Elements", "Elements");
  const int32_t n = DonnerNombreElements();
  for (int32_t i = 0; i < n; ++i) {
    texte += traceur->OuvrirElement("Element", Decimal(i));
    texte += TracerElement(i, options, traceur);
    texte += traceur->FermerElement("Element");
  }
  texte += traceur->FermerElement("Elements");
  return texte;
}

std::string TCustomArray::Tracer(uint8_t options, TCustomTraceur* traceur) {
  if (!tracable_) return {};
  if (!traceur) traceur = DonnerTraceurParDefaut();
  std::string texte = traceur->OuvrirElement("Tableau", ClassName());
  texte += DonnerTexteTrace(traceur);
  texte += TracerContenu(options, traceur);
  texte += traceur->FermerElement("Tableau");
  return texte;
}

void TCustomArray::DeclarerInstanciateursArray(TClasse classe, IMetaInfo* metaInfo, TFabrique fabrique,
                                               const IPtr<IMetaInfo>& typeElements) {
  if (!metaInfo) return;
  IPtr<IInstanciateur> general(Creer<TInstanciateurArray>(classe, fabrique));
  metaInfo->AjouterExtension(IInstanciateur::IID, general.get());
  IPtr<IInstanciateurArray> dimensionne(Creer<TInstanciateurArray>(classe, fabrique));
  metaInfo->AjouterExtension(IInstanciateurArray::IID, dimensionne.get());
  TVerrouMetaInfo verrou;
  LierMetaInfos<TAvecMetaInfoTypeElements, TAvecClasseArray>(metaInfo, typeElements.get());
}

// ---- The template ----

template <class M>
_ARRAY_Classe<M>::~_ARRAY_Classe() {
  Vider();
}

template <class M>
typename _ARRAY_Classe<M>::Type _ARRAY_Classe<M>::DonnerElement(int32_t i) const {
  return Valide(i) ? elements_[static_cast<size_t>(i)].v : M::ValeurInitiale();
}

template <class M>
bool _ARRAY_Classe<M>::EstElementVide(int32_t i) {
  return !Valide(i) || M::EstVide(elements_[static_cast<size_t>(i)].v);
}

template <class M>
bool _ARRAY_Classe<M>::Rechercher(const Type& valeur, int32_t& position, bool versLaFin, int32_t depart) {
  return RechercherAvecMode(valeur, ModeComparaison(), ParamComparaison(), position, depart, versLaFin);
}

template <class M>
bool _ARRAY_Classe<M>::RechercherAvecMode(const Type& valeur, int32_t mode, TCustomParametre* parametre,
                                         int32_t& position, int32_t depart, bool versLaFin) {
  const int32_t n = DonnerNombreElements();
  position = depart;
  if (depart < 0 || depart >= n) return false;
  auto comparer = [&](int64_t i) { return M::Comparer(valeur, elements_[static_cast<size_t>(i)].v, mode, parametre); };
  if (Trie() && mode == ModeComparaison() && parametre == ParamComparaison()) {
    bool trouve = false;
    if (versLaFin) {
      // The first position at or after depart whose element does not come before the value.
      int64_t bas = int64_t{depart} - 1, haut = n;
      while (haut > bas + 1) {
        const int64_t milieu = static_cast<int64_t>(static_cast<uint64_t>(bas + haut) / 2);
        const int8_t r = comparer(milieu);
        if (r == -1) {
          haut = milieu;
        } else if (r == 0) {
          haut = milieu;
          trouve = true;
        } else if (r == 1) {
          bas = milieu;
        } else {
          break;
        }
      }
      position = static_cast<int32_t>(haut);
    } else {
      // The last position at or before depart whose element does not come after the value.
      int64_t bas = -1, haut = int64_t{depart} + 1;
      while (haut > bas + 1) {
        const int64_t milieu = static_cast<int64_t>(static_cast<uint64_t>(bas + haut) / 2);
        const int8_t r = comparer(milieu);
        if (r == -1) {
          haut = milieu;
        } else if (r == 0 || r == 1) {
          bas = milieu;
          trouve = trouve || r == 0;
        } else {
          return true;  // position stays depart
        }
      }
      position = static_cast<int32_t>(bas);
    }
    return trouve;
  }
  const int32_t pas = versLaFin ? 1 : -1;
  for (int32_t i = depart; i >= 0 && i < n; i += pas) {
    const int8_t r = comparer(i);
    if (r == 0) {
      position = i;
      return true;
    }
    if (r != -1 && r != 1) {
      position = i;
      return false;
    }
  }
  position = versLaFin ? n : -1;
  return false;
}

template <class M>
bool _ARRAY_Classe<M>::Contient(const Type& valeur) {
  int32_t position = 0;
  return Rechercher(valeur, position, true, 0);
}

template <class M>
void _ARRAY_Classe<M>::InsererA(int32_t p, const Type& valeur) {
  const int32_t n = DonnerNombreElements();
  if (n >= taille_) taille_ = n + std::max(IncrementTaille, 1);  // a step of 0 would never make room
  elements_.insert(elements_.begin() + p, TCase{valeur});
}

template <class M>
int32_t _ARRAY_Classe<M>::Ajouter(const Type& valeur) {
  if (!ToujoursTrie()) {
    const int32_t n = DonnerNombreElements();
    InsererA(n, valeur);
    DefinirTrie(false);
    return n;
  }
  int32_t position = 0;
  const bool trouve = RechercherAvecMode(valeur, ModeComparaison(), ParamComparaison(), position, 0, true);
  if (!trouve || DoublonsAutorises()) InsererA(position, valeur);
  return position;
}

template <class M>
void _ARRAY_Classe<M>::Inserer(const Type& valeur, int32_t i) {
  if (ToujoursTrie() || i < 0 || i > DonnerNombreElements()) return;
  InsererA(i, valeur);
  DefinirTrie(false);
}

template <class M>
void _ARRAY_Classe<M>::AffecterElement(int32_t i, const Type& valeur) {
  if (ToujoursTrie() || !Valide(i)) return;
  Type& element = elements_[static_cast<size_t>(i)].v;
  bool liberer = LibererElements;
  if constexpr (std::is_same_v<Type, TObject*>) liberer = liberer && element != valeur;  // the same object stays
  if (liberer) M::Liberer(element, true);
  element = valeur;
  DefinirTrie(false);
}

template <class M>
void _ARRAY_Classe<M>::LibererElement(int32_t i) {
  if (Valide(i)) M::Liberer(elements_[static_cast<size_t>(i)].v, LibererElements);
}

template <class M>
void _ARRAY_Classe<M>::SupprimerIndice(int32_t i) {
  if (!Valide(i)) return;
  LibererElement(i);
  elements_.erase(elements_.begin() + i);
}

template <class M>
int32_t _ARRAY_Classe<M>::SupprimerOccurrences(const Type& valeur, int32_t nombre) {
  int32_t supprimes = 0;
  while (nombre != 0) {
    int32_t position = 0;
    if (!Rechercher(valeur, position, true, 0)) break;
    SupprimerIndice(position);
    ++supprimes;
    --nombre;
  }
  return supprimes;
}

template <class M>
void _ARRAY_Classe<M>::Echanger(int32_t i, int32_t j) {
  if (i == j || !Valide(i) || !Valide(j)) return;
  std::swap(elements_[static_cast<size_t>(i)].v, elements_[static_cast<size_t>(j)].v);
}

template <class M>
void _ARRAY_Classe<M>::Deplacer(int32_t de, int32_t vers) {
  if (de == vers || ToujoursTrie() || !Valide(de) || !Valide(vers)) return;
  TCase deplace = std::move(elements_[static_cast<size_t>(de)]);
  elements_.erase(elements_.begin() + de);
  elements_.insert(elements_.begin() + vers, std::move(deplace));
  DefinirTrie(false);
}

template <class M>
void _ARRAY_Classe<M>::AjouterTableau(TCustomArray* source) {
  auto* typee = dynamic_cast<_ARRAY_Classe<M>*>(source);
  if (!typee) LeverTranstypageIncorrect();
  const std::vector<TCase> valeurs = typee->elements_;  // the source may be this very array
  for (const TCase& c : valeurs) Ajouter(c.v);
}

template <class M>
void _ARRAY_Classe<M>::SupprimerTableau(TCustomArray* source) {
  auto* typee = dynamic_cast<_ARRAY_Classe<M>*>(source);
  if (!typee) LeverTranstypageIncorrect();
  const std::vector<TCase> valeurs = typee->elements_;
  for (const TCase& c : valeurs) SupprimerValeur(c.v);
}

template <class M>
void _ARRAY_Classe<M>::Assigner(TCustomArray* source) {
  if (source == this) return;
  // The type is tested before anything changes, so a refused source loses nothing.
  auto* typee = dynamic_cast<_ARRAY_Classe<M>*>(source);
  if (!typee) LeverTranstypageIncorrect();
  Vider();
  CopierReglages(*source);
  elements_ = typee->elements_;
  taille_ = DonnerNombreElements();
  // Objects keep one owner: the source.
  if constexpr (std::is_same_v<Type, TObject*>) LibererElements = false;
}

template <class M>
void _ARRAY_Classe<M>::AffecterTaille(int32_t n) {
  if (n >= DonnerNombreElements()) taille_ = n;
}

template <class M>
void _ARRAY_Classe<M>::AffecterNombreElements(int32_t n) {
  if (n < 0) n = 0;
  elements_.resize(static_cast<size_t>(n), TCase{M::ValeurInitiale()});
  taille_ = std::max(taille_, n);
}

template <class M>
typename _ARRAY_Classe<M>::TParametreType* _ARRAY_Classe<M>::ParametreType(TCustomParametre* parametre) const {
  auto* typee = dynamic_cast<TParametreType*>(parametre);
  if (!typee) LeverTranstypageIncorrect();
  return typee;
}

template <class M>
void _ARRAY_Classe<M>::DonnerParametre(int32_t i, TCustomParametre* parametre) {
  ParametreType(parametre)->AffecterValeur(DonnerElement(i));
}

template <class M>
void _ARRAY_Classe<M>::AffecterElementParametre(int32_t i, TCustomParametre* parametre) {
  AffecterElement(i, ParametreType(parametre)->DonnerValeur());
}

template <class M>
void _ARRAY_Classe<M>::InsererParametre(TCustomParametre* parametre, int32_t i) {
  Inserer(ParametreType(parametre)->DonnerValeur(), i);
}

template <class M>
int32_t _ARRAY_Classe<M>::AjouterParametre(TCustomParametre* parametre) {
  return Ajouter(ParametreType(parametre)->DonnerValeur());
}

template <class M>
int32_t _ARRAY_Classe<M>::SupprimerValeurParametre(TCustomParametre* parametre, int32_t nombre) {
  return SupprimerOccurrences(ParametreType(parametre)->DonnerValeur(), nombre);
}

template <class M>
bool _ARRAY_Classe<M>::RechercherParametre(TCustomParametre* parametre, int32_t mode,
                                          TCustomParametre* parametreComparaison, int32_t& position,
                                          int32_t depart, bool versLaFin) {
  return RechercherAvecMode(ParametreType(parametre)->DonnerValeur(), mode, parametreComparaison, position, depart,
                            versLaFin);
}

template <class M>
int8_t _ARRAY_Classe<M>::ComparerElements(int32_t i, int32_t j, int32_t mode, TCustomParametre* parametre) {
  return M::Comparer(DonnerElement(i), DonnerElement(j), mode, parametre);
}

template <class M>
std::string _ARRAY_Classe<M>::TracerElement(int32_t i, uint8_t options, TCustomTraceur* traceur) {
  return M::Tracer(DonnerElement(i), options, traceur);
}

template <class M>
int32_t _ARRAY_Classe<M>::EcrireElement(int32_t i, IFormatter& formatter, TModeSerialisation mode) {
  return M::Ecrire(DonnerElement(i), formatter, mode);
}

template <class M>
int32_t _ARRAY_Classe<M>::LireElement(int32_t i, IFormatter& formatter, TModeSerialisation mode) {
  if (!Valide(i)) return -1;
  Type valeur = M::ValeurInitiale();
  const int32_t octets = M::Lire(formatter, mode, valeur);
  if constexpr (std::is_same_v<Type, TObject*>) {
    // An owning array holds its objects for good: the collector must not take them.
    if (valeur && LibererElements)
      if (auto* temporaire = dynamic_cast<ITemporaire*>(valeur)) temporaire->DefinirTemporaire(false);
  }
  Type& element = elements_[static_cast<size_t>(i)].v;
  M::Liberer(element, LibererElements);
  element = valeur;
  return octets;
}

template class _ARRAY_Classe<TMethodesBooleen>;
template class _ARRAY_Classe<TMethodesCardinal>;
template class _ARRAY_Classe<TMethodesInteger>;
template class _ARRAY_Classe<TMethodesInt64>;
template class _ARRAY_Classe<TMethodesReal>;
template class _ARRAY_Classe<TMethodesSingle>;
template class _ARRAY_Classe<TMethodesDateTime>;
template class _ARRAY_Classe<TMethodesString>;
template class _ARRAY_Classe<TMethodesWideString>;
template class _ARRAY_Classe<TMethodesObject>;
template class _ARRAY_Classe<TMethodesInterface>;
template class _ARRAY_Classe<TMethodesClass>;
template class _ARRAY_Classe<TMethodesDuree>;
template class _ARRAY_Classe<TMethodesDomaine>;

// ---- Members with additions ----

bool TArrayOfCardinal::EstEgal(const TArrayOfCardinal* autre) const {
  if (!autre) return false;
  const int32_t n = DonnerNombreElements();
  if (n != autre->DonnerNombreElements()) return false;
  for (int32_t i = 0; i < n; ++i)
    if (DonnerElement(i) != autre->DonnerElement(i)) return false;
  return true;
}

TArrayOfNumero::TArrayOfNumero(bool doublonsAutorises, bool toujoursTrie) : TArrayOfCardinal(0, 100) {
  AffecterDoublonsAutorises(doublonsAutorises);
  AffecterToujoursTrie(toujoursTrie);
}

void InitialiserArrays() {
  TVerrouMetaInfo verrou;
  for (TClasse classe :
       {TArrayOfBooleen::ClasseStatique(), TArrayOfCardinal::ClasseStatique(), TArrayOfNumero::ClasseStatique(),
        TArrayOfInteger::ClasseStatique(), TArrayOfInt64::ClasseStatique(), TArrayOfReal::ClasseStatique(),
        TArrayOfSingle::ClasseStatique(), TArrayOfDateTime::ClasseStatique(), TArrayOfString::ClasseStatique(),
        TArrayOfWideString::ClasseStatique(), TArrayOfObject::ClasseStatique(), TArrayOfInterface::ClasseStatique(),
        TArrayOfClass::ClasseStatique(), TArrayOfDuree::ClasseStatique(), TArrayOfDomaine::ClasseStatique()})
    TObjetSerialisable::DonnerMetaInfo(classe);
}

}  // namespace korvale
