#pragma once
// Weekly domains: the set of weeks 1..52 of the school year on which something applies,
// stored as 7 bytes (bit n, from bit 0 of the first byte, stands for week n; bits 0 and
// 53 to 55 are never set by these operations). Sets of months are 16-bit sets whose bits
// 1 to 13 stand for the months of the school year by rank.
// Thread-safety: values and pure functions.
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "foundation/values/MethodesTypes.h"

namespace korvale {

struct TypeDomaineHebdomadaire {
    uint8_t Octets[7] = {0, 0, 0, 0, 0, 0, 0};

    bool Contient(int32_t semaine) const;
    // Weeks outside 0..55 are ignored.
    void Ajouter(int32_t semaine);
    void Retirer(int32_t semaine);
    bool EstVide() const;
    // The 7 bytes read as a little-endian 64-bit integer (high byte 0).
    uint64_t EnEntier() const;
    bool operator==(const TypeDomaineHebdomadaire&) const = default;
};
static_assert(sizeof(TypeDomaineHebdomadaire) == 7);

// What the weekly domain brings to the per-type value methods (foundation/values/MethodesTypes.h):
// written as the count of weeks then each week ascending, all as integers.
struct TPolitiqueDomaine {
    using Type = TypeDomaineHebdomadaire;
    static constexpr int32_t TailleMinimaleFlux = 4;
    static Type Initiale() { return {}; }
    static bool EstVide(const Type& d) { return d.EstVide(); }
    static int8_t ComparerCroissant(const Type& a, const Type& b);
    static std::string TexteValeur(const Type& d);
    static int32_t Ecrire(IFormatter& f, TModeSerialisation mode, const Type& d);
    // Weeks outside 0..55 are skipped; the count is checked against the bytes that remain.
    static int32_t Lire(IFormatter& f, TModeSerialisation mode, Type& d);
    static const char* NomTrace() { return "TypeDomaine"; }
    static IPtr<IMetaInfo> InscrireMetaInfo();
};
extern template class _METHODES_Classe<TPolitiqueDomaine>;

using TypeIntervalleDomaineHebdomadaire = int32_t;  // 1..52
using TypeEnsembleMois = uint16_t;                  // bits 1..13

class TMethodesDomaine : public _METHODES_Classe<TPolitiqueDomaine> {
public:
    TMethodesDomaine() = delete;
    using _METHODES_Classe<TPolitiqueDomaine>::Liberer;
    using _METHODES_Classe<TPolitiqueDomaine>::EstVide;
    using _METHODES_Classe<TPolitiqueDomaine>::Comparer;

    static int32_t DonnerPremiereSemaine(const TypeDomaineHebdomadaire& d);
    static int32_t DonnerDerniereSemaine(const TypeDomaineHebdomadaire& d);
    static int32_t DonnerNombreSemaines(const TypeDomaineHebdomadaire& d);
    // The rank of week w among the weeks of its kind (in d, or not in d) from 1 to w.
    static int32_t DonnerRangSemaine(int32_t semaine, const TypeDomaineHebdomadaire& d);
    static void DonnerDomaineEntreDates(TypeDomaineHebdomadaire& d, TDateTime date1,
                                        TDateTime date2, TDateTime debut);
    // "[1..3,5]": the members 1..plusHaut of a set of tailleOctets bytes (bit n of byte
    // n div 8), runs written first..last.
    static std::string DonnerTexteEnsemble(const uint8_t* ensemble, int32_t tailleOctets,
                                           int32_t plusHaut);
    static std::string DonnerTexteEnsemble(const TypeDomaineHebdomadaire& d, int32_t plusHaut);
    static TypeEnsembleMois DonnerMoisComplets(const TypeDomaineHebdomadaire& d,
                                               bool parSemaine, TDateTime debut);
    static void DonnerDomaineDesMois(TypeEnsembleMois mois, TypeDomaineHebdomadaire& d,
                                     TDateTime debut);
    static int32_t DonnerPremierMois(TypeEnsembleMois mois);
    static int32_t DonnerDernierMois(TypeEnsembleMois mois);

    // Value-family operations: the initial value is the empty set; the greater 64-bit
    // value comes first, mode 1 reversing the order.
    static void Liberer(TypeDomaineHebdomadaire& d);
    static bool EstVide(const TypeDomaineHebdomadaire& d);
    static int8_t Comparer(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b,
                           int32_t mode);
};

}  // namespace korvale
