#include "foundation/system/DomaineHebdomadaire.h"

#include "foundation/system/MethodesCalendrier.h"
#include "foundation/values/MethodesTypesModele.h"

namespace korvale {

bool TypeDomaineHebdomadaire::Contient(int32_t semaine) const {
    if (semaine < 0 || semaine > 55) return false;
    return (Octets[semaine / 8] >> (semaine % 8)) & 1;
}

void TypeDomaineHebdomadaire::Ajouter(int32_t semaine) {
    if (semaine < 0 || semaine > 55) return;
    Octets[semaine / 8] = static_cast<uint8_t>(Octets[semaine / 8] | (1u << (semaine % 8)));
}

void TypeDomaineHebdomadaire::Retirer(int32_t semaine) {
    if (semaine < 0 || semaine > 55) return;
    Octets[semaine / 8] = static_cast<uint8_t>(Octets[semaine / 8] & ~(1u << (semaine % 8)));
}

bool TypeDomaineHebdomadaire::EstVide() const { return EnEntier() == 0; }

uint64_t TypeDomaineHebdomadaire::EnEntier() const {
    uint64_t v = 0;
    for (int i = 6; i >= 0; --i) v = (v << 8) | Octets[i];
    return v;
}

int32_t TMethodesDomaine::DonnerPremiereSemaine(const TypeDomaineHebdomadaire& d) {
    for (int32_t s = 1; s <= 52; ++s)
        if (d.Contient(s)) return s;
    return 0;
}

int32_t TMethodesDomaine::DonnerDerniereSemaine(const TypeDomaineHebdomadaire& d) {
    for (int32_t s = 52; s >= 1; --s)
        if (d.Contient(s)) return s;
    return 0;
}

int32_t TMethodesDomaine::DonnerNombreSemaines(const TypeDomaineHebdomadaire& d) {
    int32_t n = 0;
    for (int32_t s = 0; s <= 55; ++s) n += d.Contient(s);
    return n;
}

int32_t TMethodesDomaine::DonnerRangSemaine(int32_t semaine, const TypeDomaineHebdomadaire& d) {
    bool dedans = d.Contient(semaine);
    int32_t rang = 0;
    for (int32_t s = 1; s <= semaine && s <= 55; ++s)
        if (d.Contient(s) == dedans) ++rang;
    return rang;
}

void TMethodesDomaine::DonnerDomaineEntreDates(TypeDomaineHebdomadaire& d, TDateTime date1,
                                               TDateTime date2, TDateTime debut) {
    d = TypeDomaineHebdomadaire{};
    int32_t s1 = TMethodesCalendrier::DonnerNumeroSemaine(false, date1, debut);
    int32_t s2 = TMethodesCalendrier::DonnerNumeroSemaine(false, date2, debut);
    if (s1 < 1 || s1 > 52 || s2 < 1 || s2 > 52) return;
    if (s1 > s2) std::swap(s1, s2);
    for (int32_t s = s1; s <= s2; ++s) d.Ajouter(s);
}

std::string TMethodesDomaine::DonnerTexteEnsemble(const uint8_t* ensemble, int32_t tailleOctets,
                                                  int32_t plusHaut) {
    auto membre = [&](int32_t n) {
        return n >= 0 && n / 8 < tailleOctets && ((ensemble[n / 8] >> (n % 8)) & 1);
    };
    std::string texte;
    int32_t longueur = 0;
    for (int32_t j = 1; j <= plusHaut + 1; ++j) {
        if (j <= plusHaut && membre(j)) {
            ++longueur;
            continue;
        }
        if (longueur > 0) {
            if (!texte.empty()) texte += ",";
            if (longueur > 1) texte += std::to_string(j - longueur) + "..";
            texte += std::to_string(j - 1);
        }
        longueur = 0;
    }
    return "[" + texte + "]";
}

std::string TMethodesDomaine::DonnerTexteEnsemble(const TypeDomaineHebdomadaire& d,
                                                  int32_t plusHaut) {
    return DonnerTexteEnsemble(d.Octets, 7, plusHaut);
}

TypeEnsembleMois TMethodesDomaine::DonnerMoisComplets(const TypeDomaineHebdomadaire& d,
                                                      bool parSemaine, TDateTime debut) {
    TypeEnsembleMois resultat = 0;
    if (d.EstVide()) return resultat;
    auto complet = [&](int32_t premiere, int32_t derniere) {
        for (int32_t s = premiere; s <= derniere; ++s)
            if (!d.Contient(s)) return false;
        return true;
    };
    auto ajouter = [&](int32_t rang) {
        if (rang >= 1 && rang <= 15) resultat = static_cast<TypeEnsembleMois>(resultat | (1u << rang));
    };
    if (parSemaine) {
        int32_t a = 1;
        while (a <= 52) {
            int32_t premiere = 0, derniere = 0, mois = 0, rang = 0;
            TMethodesCalendrier::DonnerMoisSemaine(a, premiere, debut, derniere, mois, rang);
            if (complet(premiere, derniere)) ajouter(rang);
            a = derniere >= a ? derniere + 1 : a + 1;  // always moves forward
        }
    } else {
        for (int32_t rang = 1; rang <= 13; ++rang) {
            int32_t premiere = 0, derniere = 0;
            TMethodesCalendrier::DonnerSemainesMois(rang, premiere, debut, derniere, true);
            if (premiere > derniere) continue;
            if (complet(premiere, derniere)) ajouter(rang);
        }
    }
    return resultat;
}

void TMethodesDomaine::DonnerDomaineDesMois(TypeEnsembleMois mois, TypeDomaineHebdomadaire& d,
                                            TDateTime debut) {
    d = TypeDomaineHebdomadaire{};
    for (int32_t rang = 1; rang <= 13; ++rang) {
        if (!((mois >> rang) & 1)) continue;
        int32_t premiere = 0, derniere = 0;
        TMethodesCalendrier::DonnerSemainesMois(rang, premiere, debut, derniere, true);
        for (int32_t s = premiere; s <= derniere; ++s) d.Ajouter(s);
    }
}

int32_t TMethodesDomaine::DonnerPremierMois(TypeEnsembleMois mois) {
    for (int32_t r = 1; r <= 13; ++r)
        if ((mois >> r) & 1) return r;
    return 0;
}

int32_t TMethodesDomaine::DonnerDernierMois(TypeEnsembleMois mois) {
    for (int32_t r = 13; r >= 1; --r)
        if ((mois >> r) & 1) return r;
    return 0;
}

void TMethodesDomaine::Liberer(TypeDomaineHebdomadaire& d) { d = TypeDomaineHebdomadaire{}; }

bool TMethodesDomaine::EstVide(const TypeDomaineHebdomadaire& d) { return d.EstVide(); }

int8_t TMethodesDomaine::Comparer(const TypeDomaineHebdomadaire& a,
                                  const TypeDomaineHebdomadaire& b, int32_t mode) {
    uint64_t va = a.EnEntier(), vb = b.EnEntier();
    int8_t r = va == vb ? 0 : (va > vb ? -1 : 1);
    return mode == 1 ? static_cast<int8_t>(-r) : r;
}

// ---- The weekly domain as a value of the typed families ----

template class _METHODES_Classe<TPolitiqueDomaine>;

int8_t TPolitiqueDomaine::ComparerCroissant(const Type& a, const Type& b) {
    return TMethodesDomaine::Comparer(a, b, 0);
}

std::string TPolitiqueDomaine::TexteValeur(const Type& d) {
    return TMethodesDomaine::DonnerTexteEnsemble(d, 52);
}

int32_t TPolitiqueDomaine::Ecrire(IFormatter& f, TModeSerialisation, const Type& d) {
    int32_t total = f.EcrireInteger(TMethodesDomaine::DonnerNombreSemaines(d));
    if (total == -1) return -1;
    for (int32_t semaine = 0; semaine <= 55; ++semaine) {
        if (!d.Contient(semaine)) continue;
        const int32_t n = f.EcrireInteger(semaine);
        if (n == -1) return -1;
        total += n;
    }
    return total;
}

int32_t TPolitiqueDomaine::Lire(IFormatter& f, TModeSerialisation, Type& d) {
    d = Type{};
    int32_t nombre = 0;
    int32_t total = f.LireInteger(nombre);
    if (total == -1) return -1;
    // A count that the rest of the stream cannot hold is refused before reading on.
    if (const TFlux* flux = f.DonnerFlux(); flux && nombre > 0 && nombre > flux->Restant() / 4) return -1;
    for (int32_t i = 0; i < nombre; ++i) {
        int32_t semaine = 0;
        const int32_t n = f.LireInteger(semaine);
        if (n == -1) return -1;
        total += n;
        d.Ajouter(semaine);  // weeks outside 0..55 are ignored
    }
    return total;
}

IPtr<IMetaInfo> TPolitiqueDomaine::InscrireMetaInfo() {
    return TSingletonMetaInfo::InscrireMetaInfoType(GuidDe("{B4FD8BFA-4CC8-44D2-94F4-409DEE7B6160}"),
                                                    "TypeDomaine", {});
}

}  // namespace korvale
