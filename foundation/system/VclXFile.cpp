/*
 * Keeps an ordered list of file objects and the position of the current one. Reads and changes by
 * index go through one bounds-checked lookup, then on to the file object, whose own setters raise
 * the notifications. Adding and removing also raise index events, and removal unloads the file
 * before destroying it.
 */
#include "foundation/system/VclXFile.h"

namespace korvale {

TFichier* TMultiFichier::Fichier(int32_t indice) const {
    // The cast lets one test cover both bounds: -1 becomes 4294967295, which is past the end.
    if (static_cast<uint32_t>(indice) >= fichiers_.size()) return nullptr;
    return fichiers_[static_cast<size_t>(indice)].get();
}

void TMultiFichier::AjouterFichier(TMultiFichier* m) {
    if (m == nullptr) return;
    auto f = std::make_unique<TFichier>();
    // The file gets its own copies of the handlers, so a handler replaced later must be copied to
    // it again by the `AffecterSur...` setters.
    f->OnCharge = m->surChargement_;
    f->OnModifie = m->surModificationBase_;
    f->OnNomFichier = m->surNomFichier_;
    m->fichiers_.push_back(std::move(f));
    if (m->indiceCourant_ == -1) m->indiceCourant_ = 0;
    // Raised once the file is in the list and a current index is set, so the handler can already
    // look it up; the third file added is announced as 2.
    if (m->SurAjouterBase) m->SurAjouterBase(static_cast<int32_t>(m->fichiers_.size()) - 1);
}

int32_t TMultiFichier::EnleverFichier(TMultiFichier* m, int32_t indice) {
    if (m == nullptr) return 1;
    // Tested before the index, so an empty list answers 3 whatever index is given.
    if (m->fichiers_.empty()) return 3;
    TFichier* f = m->Fichier(indice);
    if (f == nullptr) return 2;
    // The handler runs while the file is still in the list, so its name and folder can still be
    // read.
    if (m->SurEnleverBase) m->SurEnleverBase(indice);
    f = m->Fichier(indice);  // a handler may have changed the list
    if (f == nullptr) return 2;
    // Unloading while the object still exists lets a loaded or modified file notify its listeners
    // before it goes.
    f->AffecterCharge(false);
    // Keeps the current index on the same file when an earlier one leaves: with 2 current,
    // removing 0 gives 1.
    if (indice < m->indiceCourant_) --m->indiceCourant_;
    // Destroys the file object, so pointers obtained from `Fichier` for it end here.
    m->fichiers_.erase(m->fichiers_.begin() + indice);
    return 0;
}

int32_t TMultiFichier::DonnerNombreFichiers(const TMultiFichier* m) {
    return m == nullptr ? 0 : static_cast<int32_t>(m->fichiers_.size());
}

int32_t TMultiFichier::DonnerIndiceCourant(const TMultiFichier* m) {
    return m == nullptr ? -1 : m->indiceCourant_;
}

std::string TMultiFichier::DonnerNomFichier(const TMultiFichier* m, int32_t indice) {
    TFichier* f = m == nullptr ? nullptr : m->Fichier(indice);
    return f == nullptr ? std::string() : f->NomFichier();
}

std::string TMultiFichier::DonnerRepertoire(const TMultiFichier* m, int32_t indice) {
    TFichier* f = m == nullptr ? nullptr : m->Fichier(indice);
    return f == nullptr ? std::string() : f->Repertoire();
}

bool TMultiFichier::EstCharge(const TMultiFichier* m, int32_t indice) {
    TFichier* f = m == nullptr ? nullptr : m->Fichier(indice);
    return f != nullptr && f->Charge();
}

bool TMultiFichier::EstModifie(const TMultiFichier* m, int32_t indice) {
    TFichier* f = m == nullptr ? nullptr : m->Fichier(indice);
    return f != nullptr && f->Modifie();
}

void TMultiFichier::AffecterNomFichier(TMultiFichier* m, int32_t indice, const std::string& nom) {
    if (TFichier* f = m == nullptr ? nullptr : m->Fichier(indice)) f->AffecterNomFichier(nom);
}

void TMultiFichier::AffecterRepertoire(TMultiFichier* m, int32_t indice,
                                       const std::string& dossier) {
    if (TFichier* f = m == nullptr ? nullptr : m->Fichier(indice)) f->AffecterRepertoire(dossier);
}

void TMultiFichier::AffecterCharge(TMultiFichier* m, int32_t indice, bool v) {
    if (TFichier* f = m == nullptr ? nullptr : m->Fichier(indice)) f->AffecterCharge(v);
}

void TMultiFichier::AffecterModifie(TMultiFichier* m, int32_t indice, bool v) {
    if (TFichier* f = m == nullptr ? nullptr : m->Fichier(indice)) f->AffecterModifie(v);
}

void TMultiFichier::AffecterSurChargement(TNotificationFichier e) {
    surChargement_ = std::move(e);
    // Files already in the list hold copies of the old handler; without this loop only files added
    // later would use the new one.
    for (auto& f : fichiers_) f->OnCharge = surChargement_;
}

void TMultiFichier::AffecterSurModificationBase(TNotificationFichier e) {
    surModificationBase_ = std::move(e);
    for (auto& f : fichiers_) f->OnModifie = surModificationBase_;
}

void TMultiFichier::AffecterSurNomFichier(TNotificationFichier e) {
    surNomFichier_ = std::move(e);
    for (auto& f : fichiers_) f->OnNomFichier = surNomFichier_;
}

}  // namespace korvale
