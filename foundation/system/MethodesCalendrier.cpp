#include "foundation/system/MethodesCalendrier.h"

namespace korvale {

namespace {

// Calendar month and year of the month of the given rank in the school year.
void MoisDuRang(int32_t rang, TDateTime debut, int32_t& annee, int32_t& mois) {
    TDateDecodee d = DecoderDate(debut);
    annee = d.Annee;
    mois = d.Mois + rang - 1;
    while (mois > 12) {
        mois -= 12;
        ++annee;
    }
    while (mois < 1) {
        mois += 12;
        --annee;
    }
}

}  // namespace

int32_t TMethodesCalendrier::DonnerNombreJoursMois(int32_t annee, int32_t mois) {
    return NombreJoursDuMois(annee, mois);
}

int32_t TMethodesCalendrier::DonnerNumeroSemaine(bool iso, TDateTime date, TDateTime debut) {
    if (iso) return SemaineIso(date);
    int32_t d = JourEntier(date) - JourEntier(debut);
    if (d >= 0) return d / 7 + 1;
    return d / 7 + (d % 7 == 0 ? 1 : 0);
}

TDateTime TMethodesCalendrier::DonnerDebutAnneeScolaire(TDateTime date) {
    TDateDecodee d = DecoderDate(date);
    int32_t annee = d.Mois >= 8 ? d.Annee : d.Annee - 1;
    TDateTime premier = 0;
    if (!EssayerEncoderDate(annee, 9, 1, premier)) return JourEntier(date);
    int32_t pas = JourDeSemaineIso(premier) - 1;  // days back to the Monday before
    TDateTime lundi = premier - pas;
    return pas >= 3 ? lundi + 7 : lundi;
}

std::string TMethodesCalendrier::DonnerTexteAnneeScolaire(TDateTime date) {
    int32_t annee = DecoderDate(date).Annee;
    return std::to_string(annee) + "-" + std::to_string(annee + 1);
}

std::string TMethodesCalendrier::DonnerTexteSemaine(int32_t numero, bool iso,
                                                    TDateTime debut) {
    if (iso) return std::to_string(SemaineIso(debut + 7.0 * (numero - 1)));
    return std::to_string(numero);
}

std::string TMethodesCalendrier::DonnerTexteDateSemaine(int32_t numero, TDateTime debut) {
    return DateCourteVersTexte(debut + 7.0 * numero);
}

void TMethodesCalendrier::DonnerSemainesMois(int32_t rang, int32_t& premiere, TDateTime debut,
                                             int32_t& derniere, bool limiter) {
    int32_t annee = 0, mois = 0;
    MoisDuRang(rang, debut, annee, mois);
    int32_t jourDebut = JourEntier(debut);
    TDateTime premierJour = 0;
    if (!EssayerEncoderDate(annee, mois, 1, premierJour)) {
        premiere = 1;
        derniere = 0;
        return;
    }
    int32_t dernierJour = static_cast<int32_t>(premierJour) + NombreJoursDuMois(annee, mois) - 1;
    premiere = (static_cast<int32_t>(premierJour) - jourDebut) / 7 + 1;
    if (premiere < 1) premiere = 1;
    derniere = (dernierJour - jourDebut) / 7 + 1;
    if (limiter && derniere > 52) derniere = 52;
}

void TMethodesCalendrier::DonnerMoisSemaine(int32_t semaine, int32_t& premiere,
                                            TDateTime debut, int32_t& derniere,
                                            int32_t& mois, int32_t& rang) {
    int32_t s = JourEntier(debut) + 7 * (semaine - 1);
    int32_t e = s + 6;
    TDateDecodee ds = DecoderDate(s), de = DecoderDate(e);
    TDateDecodee choisi = (de.Mois == ds.Mois || de.Jour < 4) ? ds : de;
    TDateDecodee dd = DecoderDate(debut);
    rang = choisi.Mois - dd.Mois + 1 + 12 * (choisi.Annee - dd.Annee);

    DonnerSemainesMois(rang, premiere, debut, derniere, false);
    TDateTime premierJour = EncoderDate(choisi.Annee, choisi.Mois, 1);
    int32_t jourPremier = JourDeSemaineIso(premierJour);
    if (rang > 1 && jourPremier >= 5) ++premiere;  // Friday, Saturday or Sunday
    int32_t jourDernier =
        JourDeSemaineIso(premierJour + NombreJoursDuMois(choisi.Annee, choisi.Mois) - 1);
    if (rang <= 12 && jourDernier <= 3) --derniere;  // Monday, Tuesday or Wednesday
    if (derniere > 52) derniere = 52;
    mois = choisi.Mois;
}

}  // namespace korvale
