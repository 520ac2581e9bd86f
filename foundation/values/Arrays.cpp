/*
 * Carries out what every typed array shares whatever its element type: sorting, duplicate
 * detection, settings, copying, streams and tracing. The algorithms reach the elements through
 * virtual calls such as ComparerElements, Echanger and LibererElement, which the template
 * _ARRAY_Classe supplies. They share the comparison (mode_, param_) and the flags trie_,
 * toujoursTrie_ and doublons_: changing the comparison either sorts at once or marks the array
 * unsorted, and trie_ decides how much work a later sort or duplicate search does. The end
 * instantiates the template for the basic types and makes the array classes known at start-up.
 */
#include "foundation/values/Arrays.h"

#include <algorithm>
#include <type_traits>

#include "foundation/objects/Exception.h"
#include "foundation/values/ArraysModele.h"

namespace korvale {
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

// Only the parameter is handled here: the derived part that holds the elements is already
// destroyed when this runs.
TCustomArray::~TCustomArray() { RemplacerParam(nullptr, false); }

bool TCustomArray::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ITracable>(this, iid, sortie) || TObjetSerialisable::DonnerInterface(iid, sortie);
}

// Giving the same object again can add ownership but never drop it, so Retrier, which passes
// param_ back as not owned, leaves an owned parameter owned. Otherwise the new parameter is in
// place before the old one is freed.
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

// An array that keeps itself sorted is sorted again at once; any other is only marked unsorted,
// which leaves the cost to the next Trier.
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

// Sorting comes before the flag is set, so a comparison that throws leaves it off. Turning the
// flag off also allows duplicates again, since refusing them requires a sorted array.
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
    // doublons_ is still true at this point, so ContientDoublons really compares elements instead
    // of taking its shortcut: {1, 2, 3} ends with duplicates refused, {3, 3} with them still
    // allowed.
    AffecterToujoursTrie(true);
    // Equal elements already present stay, and so does the flag.
    doublons_ = ContientDoublons(mode_, param_);
  }
}

// The parameter is compared by address, so a change inside the same object goes unnoticed unless
// MarquerNonTrie is called first. Mode and parameter are stored before sorting because TriRapide
// compares with the members.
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
    // The middle element becomes the pivot and is parked at bas. Adding as unsigned avoids signed
    // overflow: 1500000000 + 2000000000 does not fit in int32_t but does in uint32_t.
    Echanger(bas, static_cast<int32_t>((static_cast<uint32_t>(bas) + static_cast<uint32_t>(haut)) / 2));
    int32_t dernier = bas;
    // At each step, bas + 1 to dernier holds elements below the pivot, and dernier + 1 to i - 1
    // the others. {5, 1, 3, 2, 4} takes 3 as pivot, becomes {3, 1, 5, 2, 4}, then {3, 1, 2, 5, 4}
    // with dernier at 2, and the exchange after the loop gives {2, 1, 3, 5, 4}.
    for (int32_t i = bas + 1; i <= haut; ++i) {
      const int8_t r = ComparerElements(i, bas, mode_, param_);
      if (r == -1) {
        ++dernier;
        Echanger(i, dernier);
      } else if (r == 0) {
        // Equal elements stay on the same side until one of them is the pivot, so a complete sort
        // notices duplicates. It only raises the flag, never clears it.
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

// When the array is sorted by this very comparison, equal elements are neighbours and n - 1
// comparisons suffice; otherwise all pairs are tried. For 4 elements that is at most 3 against 6.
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
  // Elements are released while the count still covers them; setting it to 0 first would leave
  // none to reach.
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
  // The flags are copied directly, without the setters that could sort. trie_ therefore holds for
  // the copy only if it receives the source's elements in the same order.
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

// Lire reads these fields back in exactly this order, so any field added or moved here must change
// there too.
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
    // Null is accepted: it stands for an array without a comparison parameter.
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
    // Dividing the remaining bytes avoids a product that could overflow: with 42 bytes left and a
    // 4-byte minimum, 10 elements pass and 11 are refused. Without a stream object, only the first
    // two tests apply.
    if (nombre < 0 || taille < nombre || (flux && nombre > flux->Restant() / TailleMinimaleElement()))
      throw EReadError(kErreurLecture);
    IncrementTaille = increment;
    // Set before the elements are read, so that after a failure midway Vider frees the objects
    // already read if the array owns them.
    LibererElements = liberer;
    trie_ = trie;
    mode_ = modeComparaison;
    toujoursTrie_ = toujoursTrie;
    doublons_ = doublons;
    tracable_ = tracable;
    // The array has been empty since Vider, so no count stands in the way of the capacity; the
    // count follows and stays within it.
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

// The tracer is chosen once and handed to both parts, so the whole text comes from the same one.
// Attributes directly follow the opening, ahead of the nested elements.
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
  // Held to the end of the function, it covers the linking but not the two extensions added above.
  TVerrouMetaInfo verrou;
  LierMetaInfos<TAvecMetaInfoTypeElements, TAvecClasseArray>(metaInfo, typeElements.get());
}

// The header declares these same instances extern, so other units rely on the ones made here; a
// type declared there without its line here would fail to link.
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
  // Without this test {1} would equal {1, 2}, as the loop runs over this array's count only.
  if (n != autre->DonnerNombreElements()) return false;
  for (int32_t i = 0; i < n; ++i)
    if (DonnerElement(i) != autre->DonnerElement(i)) return false;
  return true;
}

// The order matters for (false, false): the first call refuses duplicates and turns sorting on,
// then the second turns sorting off and so allows duplicates again. The reverse order would end
// sorted and refusing them.
TArrayOfNumero::TArrayOfNumero(bool doublonsAutorises, bool toujoursTrie) : TArrayOfCardinal(0, 100) {
  AffecterDoublonsAutorises(doublonsAutorises);
  AffecterToujoursTrie(toujoursTrie);
}

void InitialiserArrays() {
  TVerrouMetaInfo verrou;
  // The calls are made for their effect, not their result; a new basic array class needs its entry
  // in this list to be made known at start-up.
  for (TClasse classe :
       {TArrayOfBooleen::ClasseStatique(), TArrayOfCardinal::ClasseStatique(), TArrayOfNumero::ClasseStatique(),
        TArrayOfInteger::ClasseStatique(), TArrayOfInt64::ClasseStatique(), TArrayOfReal::ClasseStatique(),
        TArrayOfSingle::ClasseStatique(), TArrayOfDateTime::ClasseStatique(), TArrayOfString::ClasseStatique(),
        TArrayOfWideString::ClasseStatique(), TArrayOfObject::ClasseStatique(), TArrayOfInterface::ClasseStatique(),
        TArrayOfClass::ClasseStatique(), TArrayOfDuree::ClasseStatique(), TArrayOfDomaine::ClasseStatique()})
    TObjetSerialisable::DonnerMetaInfo(classe);
}

}  // namespace korvale
