/*
 * Setters store the new value before raising the event, so a handler that reads the file sees the
 * change already made.
 */
#include "foundation/system/VclFichi.h"

namespace korvale {

std::string TFichier::NormaliserRepertoire(const std::string& dossier) {
    // The size test keeps "/" whole and spares `back()` an empty string; "/data/" becomes "/data".
    if (dossier.size() <= 1 || dossier.back() != '/') return dossier;
    return dossier.substr(0, dossier.size() - 1);
}

void TFichier::AffecterNomFichier(const std::string& nom) {
    if (nom == nomFichier_) return;
    nomFichier_ = nom;
    Signaler(OnNomFichier);
}

void TFichier::AffecterRepertoire(const std::string& dossier) {
    std::string normalise = NormaliserRepertoire(dossier);
    if (normalise == repertoire_) return;
    repertoire_ = normalise;
    Signaler(OnNomFichier);
}

void TFichier::AffecterModifie(bool v) {
    if (v == modifie_) return;
    modifie_ = v;
    Signaler(OnModifie);
}

void TFichier::AffecterCharge(bool v) {
    if (v != charge_) {
        charge_ = v;
        Signaler(OnCharge);
    }
    // Done outside the test above, so a file marked modified without being loaded is cleared too.
    if (!v) AffecterModifie(false);
}

}  // namespace korvale
