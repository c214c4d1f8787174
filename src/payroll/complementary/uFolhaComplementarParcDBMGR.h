#pragma once
// The parcelling of a complementary payroll: its header and item rows, as its recording built them, are
// copied once per instalment of the collective agreement's plan (QRH_EMP_TACCONV_PARC), every money
// column apportioned by the instalment's percentage and the last instalment taking what is left, so that
// the instalments of a column add up to the whole to the last decimal. The recording of the
// complementary payroll leaves parcelling off; the host parcels a stored run on request. Nothing is
// posted per instalment.
#include "payroll/complementary/uFolhaComplementarParcDB.h"

#include <map>
#include <memory>
#include <string>

namespace folha {

//! The share of `prValor` that an instalment of `prPercentual` percent takes, rounded to four decimals
//! (half away from zero) in one step from the exact product.
Currency ParteDaParcela(Currency prValor, Currency prPercentual);

class TVerbaFCompParcMGR : public tabela::TMgr<TVerbaFCompParcMGR, TVerbaFCompParc> {
    FOLHA_MGR(TVerbaFCompParcMGR, "QRHF_EMP_TVERBAFC_PARC", "tbQRHF_EMP_TVERBAFC_PARC", tabela::FolhaEmpresa)

public:
    bool Inicializa() override;

    int CodigoAcConv() const { return FCodigoAcConv; }
    void SetCodigoAcConv(int prValor) { FCodigoAcConv = prValor; }
    int CodigoColaborador() const { return FCodigoColaborador; }
    void SetCodigoColaborador(int prValor) { FCodigoColaborador = prValor; }
    int CodigoEmpresa() const { return FCodigoEmpresa; }
    void SetCodigoEmpresa(int prValor) { FCodigoEmpresa = prValor; }

    //! Copies every item row of `prDAOVerbaFC` once per instalment of the plan of CodigoEmpresa and
    //! CodigoAcConv into a fresh write set; a plan that is not by percentage (or none) touches nothing.
    void ParcelaVerbas(TDAOFactory *prDAOVerbaFC);
    //! Opens the write set empty.
    virtual void PrepareGravacao();
    virtual void CommitVerbaFCompParc();
    virtual void RollbackVerbaFCompParc();

    int FCodigoAcConv = 0, FCodigoColaborador = 0, FCodigoEmpresa = 0;
};

class TFolhaComplementarParcMGR : public tabela::TMgr<TFolhaComplementarParcMGR, TFolhaComplementarParc> {
    FOLHA_MGR(TFolhaComplementarParcMGR, "QRHF_EMP_TFOLHACOMP_PARC", "tbQRHF_EMP_TFOLHACOMP_PARC", tabela::FolhaEmpresa)

public:
    ~TFolhaComplementarParcMGR() override;
    //! The header manager of a write, ordered by company, employee and key, with its item manager.
    static TFolhaComplementarParcMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;

    int CodigoAcConv() const { return FCodigoAcConv; }
    void SetCodigoAcConv(int prValor) { FCodigoAcConv = prValor; }
    int CodigoColaborador() const { return FCodigoColaborador; }
    void SetCodigoColaborador(int prValor) { FCodigoColaborador = prValor; }
    int CodigoEmpresa() const { return FCodigoEmpresa; }
    void SetCodigoEmpresa(int prValor) { FCodigoEmpresa = prValor; }

    //! Opens the header and item write sets empty (rows appended and not written are dropped).
    virtual void PrepareGravacao();
    //! Writes both write sets at once.
    virtual void CommitFolhaComplementar();
    //! Drops what both write sets hold unwritten.
    virtual void RollbackFolhaComplementar();
    //! Parcels every header row of `prDAOCalcFC` and then every item row of `prDAOVerbaFC` (copies of a
    //! complementary payroll's write sets, or its stored rows) by the plan of CodigoEmpresa and
    //! CodigoAcConv. One call takes every row to be written: each call that applies starts afresh.
    virtual void ParcelaCalculo(TDAOFactory *prDAOCalcFC, TDAOFactory *prDAOVerbaFC);
    //! The insert statements of the header write set followed by those of the items (a new list).
    std::unique_ptr<TListaScript> CommitFolhaComplementarScript();
    //! Deletes at once the instalments (plain and per taker) of the key prRef (YYYYMMDD) and month
    //! prRefFN, of any agreement, instalment or taker order; their items and alimony go with them.
    void ExcluiCalc(int prEmp, int prCol, int prRef, int prRefFN);
    //! The same over a range of months.
    void ExcluiCalc_Periodo(int prEmp, int prCol, int prRef, int prRefFNIni, int prRefFNFim);

    int FCodigoAcConv = 0, FCodigoColaborador = 0, FCodigoEmpresa = 0;
    //! The item write set (per taker in the per-taker manager); freed with the header manager.
    TVerbaFCompParcMGR *FDAOVerbaFCParc = nullptr;
};

class TFolhaComplementarTomadorParc : public TFolhaComplementarParcMGR {
    FOLHA_TABELA_DE(TFolhaComplementarTomadorParc, TFolhaComplementarParcMGR, TFOLHACOMPLEMENTARTOMADORPARC_COLUNAS)
};

class TVerbasFolhaCompTomadorParc : public TVerbaFCompParcMGR {
    FOLHA_TABELA_DE(TVerbasFolhaCompTomadorParc, TVerbaFCompParcMGR, TVERBASFOLHACOMPTOMADORPARC_COLUNAS)
};

class TVerbasFolhaCompTomadorParcMGR
    : public tabela::TMgr<TVerbasFolhaCompTomadorParcMGR, TVerbasFolhaCompTomadorParc> {
    FOLHA_MGR(TVerbasFolhaCompTomadorParcMGR, "QRHF_EMP_TVERBAFCTOMADOR_PARC", "tbQRHF_EMP_TVERBAFCTOMADOR_PARC",
              tabela::FolhaEmpresa)

public:
    bool Inicializa() override;
    void PrepareGravacao() override;
};

class TFolhaComplementarTomadorParcMGR
    : public tabela::TMgr<TFolhaComplementarTomadorParcMGR, TFolhaComplementarTomadorParc> {
    FOLHA_MGR(TFolhaComplementarTomadorParcMGR, "QRHF_EMP_TFOLTOMCOMP_PARC", "tbQRHF_EMP_TFOLTOMCOMP_PARC",
              tabela::FolhaEmpresa)

public:
    ~TFolhaComplementarTomadorParcMGR() override;
    //! The per-taker header manager of a write with its per-taker item manager (no in-memory order).
    static TFolhaComplementarTomadorParcMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;
    void PrepareGravacao() override;
    void CommitFolhaComplementar() override;
    //! Drops what both write sets hold unwritten, as the plain manager does: a per-taker write that
    //! failed must not carry its instalments into the next one.
    void RollbackFolhaComplementar() override;
};

} // namespace folha
