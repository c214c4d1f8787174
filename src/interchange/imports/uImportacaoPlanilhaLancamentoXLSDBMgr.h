#pragma once
// The launch spreadsheet import: the spreadsheet the system exported for a company and month (its pay
// items as columns, one row per employee), or the Omie layout (a pay item per sheet), read into the
// write sets of the normal, one-off, advance, intermittent and time-bank launch sheets and the absence
// days; the host's review form shows them and writes them, all in one transaction, when confirmed.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uImportacao_Padrao_MGR.h"
#include "platform/jovcomp/uTiposLancamentos.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

//! The exported-spreadsheet register: the layout code and extra columns a spreadsheet carries in its
//! first line, and the export of a company and month with its pay-item plan.
class TExpPlanLancamentoMGR {
public:
    //! The layout code written in the first line ("Leiaute nº: N"); 0 when none.
    static int GetCodigoLayout(const std::vector<std::string> &prLinhas);
    //! The extra columns written in the first line ("Colunas adicionais: N"); 0 when none.
    static int GetQtdColunasAdicionais(const std::vector<std::string> &prLinhas);
    //! Positions the export of layout prCodigo for the company and month; false when there is none.
    bool SelectLayoutRefEmpresa(int prEmpresa, int prReferencia, const std::vector<std::string> &prLinhas, int prCodigo,
                                int prTipo = 1);
    int GetCODPLPL() const { return FCodPlPl; }
    //! Registers an export and answers its layout code.
    static int RegistraExportacao(int prTipo, int prEmpresa, int prReferencia, int prCodPlPl, int prColAdic,
                                  const std::string &prArquivo);

private:
    int FCodPlPl = 0;
};

//! A pay item of the register as the import routes it.
struct TVerbaPlanilha {
    std::string Classificacao;
    bool Inativa = false;
    int TipoRef = 0; //!< the reference kind in the month: 0 a value, else a reference
};

class TImportacaoPlanilhaLancamentoXLSDBMgr : public TImportacao_Empresa_Padrao_JOV_MGR {
public:
    using TImportacao_Empresa_Padrao_JOV_MGR::TImportacao_Empresa_Padrao_JOV_MGR;
    ~TImportacaoPlanilhaLancamentoXLSDBMgr() override;
    static TImportacaoPlanilhaLancamentoXLSDBMgr *CreateMgr(TComponent *prOwner);
    std::string ClassName() const override { return "TImportacaoPlanilhaLancamentoXLSDBMgr"; }

    //! "Empresa: N" and "Colaborador: N" of the row being read.
    TCategoriaInconsistencia GetArrayCategoryInconsistencia();
    void Inicializa() override;
    void Execute() override;
    void CriaDAONodos() override;
    void SetAggregates() override;
    void ChamaProcessoTreeView() override;
    //! Loads the pay-item register and the reference kinds of the month, once.
    void SetSqlAuxiliares();

    //! The closing period of the company's month: from the day after the closing day in the month before
    //! to the closing day (the calendar month for closing day 0, 1, 30 or 31).
    static void MontaPeriodoFechamento(int prDiaFechamento, int prReferencia, TDateTime &prInicio, TDateTime &prFim);
    //! A number of a cell: "1.234,56" and "1,234.56" both 1234.56; throws EConvertError when unreadable.
    static Currency TrataNumero(const std::string &prTexto);
    //! Hours written "H:MM" read as H.MM ("08:30" gives 8.30).
    static Currency TrataHoraSemConverter(const std::string &prTexto);
    //! The pay items a Suprimed sheet may launch; columns of other items are ignored.
    static std::vector<int> CarregaListaDeVerbasParaImportar();

    // --- write sets (the review's nodes) ---
    std::unique_ptr<TDAOFactory> FDAOFaltas, FDAOFaltasItens, FDAOPlanLanc, FDAOPlanLancAdSal, FDAOPlanLancFA,
        FDAOCoParCol, FDAOBancoHoras, FDAOPlanLancInterm;
    std::map<int, TVerbaPlanilha> FDAOVerbas; //!< the pay-item register, by code
    std::unique_ptr<TExpPlanLancamentoMGR> FExpPlaLanc;
    std::vector<int> FDAOItens; //!< the pay items of the exported layout, in column order

    // --- inputs ---
    bool FSubstituir = false;
    bool FImpOmie = false;
    bool FImpSuprimed = false;

    // --- the row being read ---
    int wEmpresa = 0, wColaborador = 0, wReferencia = 0;

    //! The line (1-based) of each entry of the run's list, in the list's order (0: the file as a whole).
    std::vector<int> FLinhaInconsistencia;
    //! The dialog text the run ended with ("" when it opened the review).
    std::string FMensagem;
    //! Cells read (the benchmark's measure).
    long FCelulas = 0;

private:
    struct TColaboradorPlanilha {
        TDateTime Admissao;
        int Contr = 0;
        bool Intermitente = false;
    };
    void Erro(const std::string &prTexto);
    void Atencao(const std::string &prTexto);
    void Informativo(const std::string &prTexto);
    void Dialogo(const std::string &prTexto);
    bool CarregaArquivo();
    bool LeCabecalho();
    void CarregaConsultas();
    void SetDAOPlanLancExistentes();
    void SetDAOFaltasExistentes();
    void SetDAOBancoHorasExistentes();
    void SetDAOPlanContratoExistentes();
    //! A one-off payroll item: classification under "1.001", "1.040" or "1.050".
    static bool fFolhaAvulsa(const std::string &prClasse);
    bool fContratoIntermitente(int prEmp, int prCol) const;
    //! The employee's intermittent contract starting on the date (dd/mm/yyyy or eight digits); 0 for none.
    int fCodContrato(const std::string &prInicio) const;
    TDateTime fDataFolha(int prCol, int prRef) const;
    void LeTitulos(int &prPular, int &prGap);
    void LeLinhas(int prPular, int prGap);
    void LeCelula(int prVerba, std::string prCelula, bool prUltima);
    void ImportacaoOmie();
    void ImportacaoSuprimed();
    TDateTime DataLancamento() const;
    Currency LeValor(const std::string &prCelula);
    void InsertUpdatePlanLanc(int prEmp, int prCol, int prVer, int prRef, Currency v);
    void InsertUpdatePlanLancFA(int prEmp, int prCol, int prVer, int prRef, Currency v, bool prSoma);
    void InsertUpdateAdSal(int prVer, Currency v);
    void InsertUpdateBancoHoras(const std::string &prClasse, Currency v);
    void InsertUpdateInterm(int prVer, Currency v);
    void InsertFaltas(int prVer, const std::string &prCelula, bool prUltima);
    //! Whether the key was stored before the run and may not be replaced (reported once, left out).
    bool Existente(const std::string &prTabela, const std::string &prChave, bool prSubstitui);
    void SetaRefOuValor(TDAOFactory &prDAO, int prVer, const char *prRef, const char *prVal, Currency v);

    std::vector<std::string> FLinhas;
    int FQtdSheets = 1;
    int FLinhaAtual = 0;
    bool FXlsx = false;
    bool FIntermitenteLayout = false;
    int FCodTCA = 0;
    int FCodTipo = 0;
    int FDiaFechamento = 0;
    int FPagEmp = 0, FPagEmpContr = 0;
    std::string wDataInicioContrato, wDataFolhaAvulsa;
    int wCodContrato = 0;
    bool wIntermitente = false;
    std::map<int, TColaboradorPlanilha> FColaboradores;
    std::map<std::pair<int, int>, int> FContratos; //!< (employee, start date) -> contract
    std::map<std::string, int> FCodVerPorClasse;   //!< the first pay item of each advance class
    std::set<std::string> FExistentes;             //!< "TABLE|key" of the rows stored before the run
    std::set<std::string> FAvisados;
    std::map<std::pair<int, int>, int> FSeqLanc; //!< (employee, next BDSEQLANC)
    std::map<std::string, int> FSeqExistente;    //!< key -> BDSEQLANC of a stored normal launch
};

} // namespace folha
