#pragma once
// The SEFIP report tables an export fills beside its files: the company and taker rows (QRHF_EXP_SEFIP),
// the employees with their registration data (QRHF_EXP_SEFIP_COL; the addresses also go to the address
// history that the next month's export compares, QRHF_BASE_TCOLCON_EXPSEFIP) and the movements
// (QRHF_EXP_SEFIP_MOV). Each is used as PrepareScript, PostScript per row, CommitScript; the rows closed
// are written with the export, under its number, by GetScript.
#include "platform/TComponent.h"
#include "platform/Variant.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <string>
#include <vector>

namespace folha {

//! The common part: rows of a fixed number of values, posted, closed and written.
class TExpSefipTabela : public TComponent {
public:
    using TComponent::TComponent;
    void PrepareScript() { FPendentes.clear(); }
    //! Drops every row (a new export).
    void Limpa() { FPendentes.clear(), FConfirmados.clear(); }
    void CommitScript() {
        FConfirmados.insert(FConfirmados.end(), FPendentes.begin(), FPendentes.end());
        FPendentes.clear();
    }
    const std::vector<std::vector<Variant>> &Confirmados() const { return FConfirmados; }
    virtual void GetScript(TListaScript &prScript, int prOrdemExportacao) const = 0;

protected:
    void Posta(std::vector<Variant> prValores, size_t prQuantos);
    std::vector<std::vector<Variant>> FPendentes, FConfirmados;
};

class TExpSefipMGR : public TExpSefipTabela {
public:
    using TExpSefipTabela::TExpSefipTabela;
    std::string ClassName() const override { return "TExpSefipMGR"; }
    static TExpSefipMGR *CreateMgr(TComponent *prOwner) { return new TExpSefipMGR(prOwner); }
    //! company, reference, FPAS, collection code, simple-tax option, tax, DARF key, modality index,
    //! abbreviated name, inscription, 8 % base, 2 % base, FGTS value.
    void PostScript(std::vector<Variant> prValores) { Posta(std::move(prValores), 13); }
    void GetScript(TListaScript &prScript, int prOrdemExportacao) const override;
};

class TExpSefip_ColMGR : public TExpSefipTabela {
public:
    using TExpSefipTabela::TExpSefipTabela;
    std::string ClassName() const override { return "TExpSefip_ColMGR"; }
    static TExpSefip_ColMGR *CreateMgr(TComponent *prOwner) { return new TExpSefip_ColMGR(prOwner); }
    //! company, employee, reference, category, state, work card, series, series date, name, PIS, FGTS
    //! account, admission, FGTS option, birth, FGTS base, street type, street, complement, district,
    //! postcode, number, city.
    void PostScript(std::vector<Variant> prValores) { Posta(std::move(prValores), 22); }
    void GetScript(TListaScript &prScript, int prOrdemExportacao) const override;
    //! Also the address history of the competence (a 13th-salary export declares no address).
    bool FGravaEnderecos = true;
};

class TExpSefip_MovMGR : public TExpSefipTabela {
public:
    using TExpSefipTabela::TExpSefipTabela;
    std::string ClassName() const override { return "TExpSefip_MovMGR"; }
    static TExpSefip_MovMGR *CreateMgr(TComponent *prOwner) { return new TExpSefip_MovMGR(prOwner); }
    //! company, employee, reference, movement code, movement date text.
    void PostScript(std::vector<Variant> prValores) { Posta(std::move(prValores), 5); }
    void GetScript(TListaScript &prScript, int prOrdemExportacao) const override;
};

} // namespace folha
