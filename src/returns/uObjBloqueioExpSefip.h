#pragma once
// The FGTS-Digital gate of the SEFIP export: from the start of FGTS Digital the month's FGTS is no
// longer collected through SEFIP. Once per export the gate decides whether files may still be made,
// keeps the message the host shows when not, and blocks the worker rows of a complementary payroll
// (collection code 650) of a period the new system already collects.
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"

#include <map>
#include <memory>
#include <string>

namespace folha {

class TDAOFactory;
class TEdit_Imposto_Sefip;

//! A worker row the gate blocked.
class TObjEmpresaBloqueada : public TComponent {
public:
    explicit TObjEmpresaBloqueada(TComponent *prOwner) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TObjEmpresaBloqueada"; }
    int FEmpresa = 0;
    int FColaborador = 0;
    TDateTime FRefApuracaoADC; //!< the computation reference of the complementary payroll
    int FRefFolha = 0;         //!< payroll reference YYYYMM
    std::string FMensagemRetorno;
};

class TObjBloqueioExpSefip : public TComponent {
public:
    explicit TObjBloqueioExpSefip(TComponent *prOwner);
    ~TObjBloqueioExpSefip() override;
    std::string ClassName() const override { return "TObjBloqueioExpSefip"; }

    //! The tax edit (its record gives BDCODRECOF and BDCODIMP).
    void SetImposto(TEdit_Imposto_Sefip *prEdit) { EditImposto = prEdit; }
    TEdit_Imposto_Sefip *EditImposto = nullptr;
    //! Kind of export: 0 normal, 1 the complementary export.
    int TipoExportacao = 0;
    //! Owned by the gate: the FGTS-Digital start of the export's first company (set by the loading),
    //! the payment date and the complementary payroll's period (set by the host).
    TEdit_Date_Padrao_JOV *DataFGTSDigital;
    TEdit_Date_Padrao_JOV *DataPagamento;
    TEdit_Date_Padrao_JOV *RefInicialComp;
    TEdit_Date_Padrao_JOV *RefFinalComp;
    bool DeveExportar = true;
    bool TrocouRefArquivo = false;
    bool GeraArquivoComp = false;
    std::string MensagemRetorno;
    //! Blocked rows by company, employee and payroll reference joined by ".".
    std::map<std::string, TObjEmpresaBloqueada *> ListaEmpresasBloq;

    void Clear();
    //! Evaluates the gate once per export on the worker data set (BDCODEMP, BDCODCOL, BDREFFOLHA,
    //! BDREFAPURACAOADC), before the worker loop.
    void Avalia(TDAOFactory &prClientSefip);
    //! Blocks the current row of the worker data set; prMensagemRetorno 0 gives the complementary
    //! payroll's message.
    void AdicionaEmpresaListaBloqueio(TDAOFactory &prClientDataSet, int prMensagemRetorno);
    //! Asks whether a complementary 650 file is wanted when the month before the payment has a guide.
    void ValidaExistenciaDeExportacao650(TDAOFactory &prClientDataSet);
    //! A YYYYMM reference as "MM/YYYY".
    static std::string GetDataFormatada(int prData);
    //! The competence of the file the header writes: for collection code 650 with files allowed and the
    //! competence moved, a date edit of the gate's on 01/02/2024 (reference 202402); else prReferencia.
    TEdit_Date_Padrao_JOV *GetCompetenciaExport(int prCodRec, TEdit_Date_Padrao_JOV *prReferencia);
    //! The blocked row of a key, or nullptr.
    TObjEmpresaBloqueada *Bloqueada(const std::string &prChave) const;

private:
    void LiberaBloqueadas();
};

} // namespace folha
