#pragma once
// The base of the exports that send the employees' benefit data (meal, food and transport vouchers,
// cards) to the benefit providers. A provider export, one class per provider and file layout, derives
// from it and registers itself by its class name (RegisterClassExportacaoBeneficios), so that a host
// creates it by name: the base gives it the benefit data set and its selections, the check that every
// selected employee has a benefit to export, the lines of its file and their saving, the number of
// minimum wages of an employee and the formatters of CPF, CNPJ and sex.
#include "foundation/uClasses_Folha.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace folha {

class TDAOFactory;
class TSQLMGR;
class TfrStatusProcesso;
class TInconsistencias_JOV;
class TQRH_BASE_TEXPBENEFICIO_PARMGR;
class TRH_COLCONBENEFICIOSMGR;

class TExportacaoPadraoBeneficios : public TComponent {
public:
    explicit TExportacaoPadraoBeneficios(TComponent *prOwner);
    ~TExportacaoPadraoBeneficios() override;
    std::string ClassName() const override { return "TExportacaoPadraoBeneficios"; }

    // --- what a provider supplies ---------------------------------------------------------------------
    //! The key under which the provider's complementary parameters are stored.
    virtual std::string GetIDGravacaoTabela() = 0;
    //! Builds the provider's own data set (FDadosDataSet) for its layout.
    virtual void CriaClientDataSet() = 0;
    //! The name of the provider's layout.
    virtual std::string GetNomeModelo() = 0;
    //! Writes the provider's file after Execute: runs its selection, fills the lines and saves them
    //! (SalvaArquivo). The hosts call it.
    virtual void GravaArquivo() = 0;

    // --- the base's behaviour, which a provider may change ---------------------------------------------
    //! Positions the complementary parameters on the field named campoTela (trimmed, any letter case).
    virtual bool GetCampoTela_Complementares(const std::string &prCampoTela);
    //! Lists, as informative entries, the selected employees without a meal-voucher record of the month
    //! to export; true when there is none.
    virtual bool VerificaAntesExportar();
    //! The parent categories of an entry: the company and the employee of the query's current row.
    virtual std::array<std::string, 2> GetArrayCategoryIncParrent(TDAOFactory &prDao);
    //! The file name: "ExpBeneficio.TXT" unless the provider names its own.
    virtual std::string GeraNomeArquivo();
    //! The number of minimum wages of the employee's salary in the month (YYYYMM), rounded.
    virtual int SalariosMinimos(int prEmpresa, int prColaborador, int prCompetencia);
    //! Prepares the run: keeps the status frame and the list, opens the complementary parameters of a
    //! provider that keeps them and checks the employees; answers "Não foi exportada nenhuma informação".
    virtual std::string Execute(TfrStatusProcesso *prStatusProcesso, TInconsistencias_JOV *prInconsistencias);
    //! The provider's parameter screen; empty: it keeps no complementary parameters.
    virtual std::string GetTelaDadosComplementares() { return ""; }
    //! Takes a copy of the selection parameters.
    virtual void SelectProcesso(const TParametrosSelectBeneficios &prParametros) { FParams.Assign(prParametros); }
    virtual bool UsaSelectProcessoPadrao() { return true; }
    virtual bool UsaSelectValeRefeicao() { return true; }
    virtual bool UsaSelectValeTransporte() { return false; }
    virtual std::string GetNomeArquivo() { return GeraNomeArquivo(); }
    virtual bool VerificaDadosEmp(int /*prEmpresa*/) { return true; }

    //! Whether the complementary field campo is set: its value read as a Boolean ("true"/"false" in any
    //! letter case, or a number: 0 false, any other true); false when absent or unreadable.
    bool EstaMarcado(const std::string &prCampo);
    //! The CNPJ of the company of the current benefit row, digits only.
    std::string GetCNPJEmp();
    //! The CPF of the employee of the current benefit row, digits only.
    std::string GetCPF();
    //! The sex of the employee of the current benefit row: "F" (0), "M" (1), else empty.
    std::string GetSexoCol();
    //! Saves the file's lines in the export folder under GeraNomeArquivo and empties them. The file is
    //! written under a temporary name and renamed when whole: a reader never sees half a file.
    void SalvaArquivo();

    void SetNomeCaminho_Arquivo(const std::string &prCaminho) { FNomeCaminho_Arquivo = prCaminho; }
    const std::string &NomeCaminho_Arquivo() const { return FNomeCaminho_Arquivo; }
    TDateTime DataHoraExp() const { return FDataHoraExp; }
    void SetDataHoraExp(TDateTime prData) { FDataHoraExp = prData; }
    TDAOFactory *DadosDataSet() const { return FDadosDataSet; }
    bool ExportaTxt() const { return FExportaTxt; }
    void SetExportaTxt(bool prExportaTxt) { FExportaTxt = prExportaTxt; }

    //! The benefit data set a selection fills, and the parameters of the selection.
    TRH_COLCONBENEFICIOSMGR *DadosBeneficios() const { return FDAODadosBeneficios; }
    const TParametrosSelectBeneficios &Params() const { return FParams; }
    //! The lines of the file being built.
    std::vector<std::string> &Arquivo() { return FArquivo; }

protected:
    std::string FNomeCaminho_Arquivo;
    TSQLMGR *FDAOAux = nullptr;
    TfrStatusProcesso *FStatusProcesso = nullptr;
    TInconsistencias_JOV *FInconsistencias = nullptr;
    TQRH_BASE_TEXPBENEFICIO_PARMGR *FDAODadosComplementares = nullptr;
    TRH_COLCONBENEFICIOSMGR *FDAODadosBeneficios = nullptr;
    TParametrosSelectBeneficios FParams;
    std::vector<std::string> FArquivo;
    bool FExportou = false;
    TDateTime FDataHoraExp;
    TDAOFactory *FDadosDataSet = nullptr;
    bool FExportaTxt = true;
};

//! The provider exports a host creates by class name, registered by their units.
using TCriaExportacaoBeneficios = std::function<TExportacaoPadraoBeneficios *(TComponent *prOwner)>;
bool RegisterClassExportacaoBeneficios(const std::string &prClasse, TCriaExportacaoBeneficios prCria);
void UnRegisterClassExportacaoBeneficios(const std::string &prClasse);
//! A new export of the class, owned by prOwner; nullptr when no class of that name is registered.
TExportacaoPadraoBeneficios *CriaExportacaoBeneficiosPorNome(const std::string &prClasse, TComponent *prOwner);
//! The names registered, in alphabetical order.
std::vector<std::string> ClassesExportacaoBeneficios();

} // namespace folha
