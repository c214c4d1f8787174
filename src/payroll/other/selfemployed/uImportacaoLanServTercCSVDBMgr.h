#pragma once
// The services of self-employed workers (RPA) that a client sends as a CSV/TXT file: each valid line is
// stored as a service of the month's services register under the run's import batch (a line with the
// company, worker and document number of a stored service replaces it), then the batch's services are
// calculated and stored with their postings, eleven successful services per transaction. Every refused
// line and every calculation problem is an entry "Linha N: ..." of the run's inconsistency list.
#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"
#include "platform/jovcomp/uImportacao_Padrao_MGR.h"
#include "platform/jovcomp/uLogEvent.h"
#include "platform/jovcomp/uStatusProcesso.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TSQLMGR;

//! The services register of one service month, as the import reads and writes it: the month's services
//! searched by company, worker and document number; the row being edited or appended; its post and commit.
class TLancamentoServicoMGR : public TComponent {
public:
    struct TLinhaServico {
        int CodEmp = 0, CodTer = 0, CodServ = 0;
        std::string NrDoc;
        TDateTime DataServ, DataPag;
        Currency PercIss, Valor;
        int CodTpcc = 0, CodCentro = 0, CodCid = 0;
        int Hora = 0; //!< seconds since midnight
        int CodTipo = 0, LoteImportacao = 0;
    };

    explicit TLancamentoServicoMGR(TComponent *prOwner) : TComponent(prOwner) {}
    static TLancamentoServicoMGR *CreateMgr(TComponent *prOwner, bool prInicializa);

    //! Loads the services whose service date is in the month (YYYYMM).
    void Select_ServicoMes(int prMes);
    //! Positions on the service of the company, worker and document number (as the file writes them).
    bool SearchKey(const std::string &prCodEmp, const std::string &prCodTer, const std::string &prNrDoc);
    void Edit();
    void Append();
    void Cancel();
    //! Writes the row (a replaced service whose figures changed loses its stored calculation, which the
    //! run makes again) in a transaction of its own, left open for CommitRetanning.
    void Post();
    void CommitRetanning();
    TDataSetState State() const { return FState; }

    void SetCODEMP(int v) { FAtual.CodEmp = v; }
    void SetCODTER(int v) { FAtual.CodTer = v; }
    void SetNRDOC(const std::string &v) { FAtual.NrDoc = v; }
    void SetDATAPAGSERV(TDateTime v) { FAtual.DataPag = v; }
    void SetDATASERV(TDateTime v) { FAtual.DataServ = v; }
    void SetPERCISS(Currency v) { FAtual.PercIss = v; }
    void SetVALORSERV(Currency v) { FAtual.Valor = v; }
    void SetCODTPCC(int v) { FAtual.CodTpcc = v; }
    void SetCODCENTRO(int v) { FAtual.CodCentro = v; }
    void SetCODCID(int v) { FAtual.CodCid = v; }
    void SetCODSERV(int v) { FAtual.CodServ = v; }
    void SetHORASERV(int prSegundos) { FAtual.Hora = prSegundos; }
    void SetCODTIPO(int v) { FAtual.CodTipo = v; }
    void SetLOTEIMPORTACAO(int v) { FAtual.LoteImportacao = v; }
    const TLinhaServico &Atual() const { return FAtual; }

    //! What identifies a registered service in its month: the reference month (of the service date), the
    //! service and payment dates and the hour (seconds since midnight, 0 when not given); a date not given is
    //! null (the reference then 0). False when the company has no such service of the worker.
    struct TDadosServico {
        int Referencia = 0;
        TDateTime DataServ, DataPag;
        int Hora = 0;
    };
    static bool getDadosServico(int prCodEmp, int prCodTer, int prCodServ, TDadosServico &prDados);

    //! The next service code of the worker in the company.
    static int GetChaveServicoTerc_Integracao(int prCodEmp, int prCodTer, int prIncremento);
    //! The worker's registration lacks what the month's taxes need (he is not registered, or has no CPF).
    static bool CadastroIncompleto(int prCodTer, const std::string &prTexto, int prCodEmp,
                                   TInconsistencias_JOV *prLista, int prMes);

private:
    static std::string Chave(int prCodEmp, int prCodTer, const std::string &prNrDoc);
    std::map<std::string, TLinhaServico> FLinhas;
    TLinhaServico FAtual, FOriginal;
    TDataSetState FState = TDataSetState::dsBrowse;
    int FMes = 0;
};

//! A service the file stored, and the last line of the file that stored it.
struct TChaveServicoLote {
    int CodEmp = 0, CodTer = 0, CodServ = 0, Linha = 0;
};

class TImportacaoLanServTercCSVMgr : public TImportacao_Padrao_MGR {
public:
    explicit TImportacaoLanServTercCSVMgr(TComponent *prOwner = nullptr);
    ~TImportacaoLanServTercCSVMgr() override;
    static TImportacaoLanServTercCSVMgr *CreateMgr(TComponent *prOwner);

    void Inicializa() override;
    void Execute() override;
    std::string GetDescLayout() override;
    std::string GetObservacaoLayout() override;
    TDAOFactory *GetRegistrosLayout() override;
    TDAOFactory *GetLayout() override;

    //! Calculates the services of the batch; true when at least one was calculated without errors.
    bool ExecutaCalc(TfrStatusProcesso *prStatusProcesso);
    //! Stores the current line as a service; true when stored.
    bool ProcessaRegistro();
    //! Reads and checks the fields of the current line into the services register; true when the line is
    //! inconsistent.
    bool SetaValores();
    void GenLoteImportacao();

    void Add_Erro(int prLinha, const std::string &prTexto) { FInconsistencias_JOV.Add_Erro(prLinha, prTexto); }
    void Add_Atencao(int prLinha, const std::string &prTexto) { FInconsistencias_JOV.Add_Atencao(prLinha, prTexto); }
    void Add_Informativo(int prLinha, const std::string &prTexto) {
        FInconsistencias_JOV.Add_Informativo(prLinha, prTexto);
    }

    // What the host sets before Execute.
    bool FRecalcular = false;                     //!< services already calculated are calculated again
    TfrStatusProcesso *FStatusProcesso = nullptr; //!< the host's status frame (none: a frame of its own)

    // What the run leaves for the host.
    TLancamentoServicoMGR *FLanServTercDAO = nullptr;
    std::string FLinha;
    int FRegistro = 0;
    std::vector<std::string> FScriptCalculo;
    TSQLMGR *FDAOAux = nullptr;
    std::unique_ptr<TLogEvent> FLogEvent;
    int FCodigoLoteImportacao = -1;
    TDateTime FDataInicial, FDataFinal;
    std::map<std::string, std::unique_ptr<TLancamentoServicoMGR>> FListDaoMensais;

    bool FArquivoNaoEncontrado = false;
    int FLinhas = 0;               //!< lines of the file
    int FServicosGravados = 0;     //!< lines stored as services
    int FServicosCalculados = 0;   //!< services calculated and stored
    int FServicosJaCalculados = 0; //!< services of the file whose stored calculation was left alone
    std::string FMensagemFinal;
    //! The services of the file (company, worker, service), in the order they were stored, and the last
    //! line that stored each.
    std::vector<TChaveServicoLote> FServicosDoArquivo;

private:
    std::string ProximoCampo();
    //! The calculation of one service of the batch, stored with its postings in the open transaction.
    TServicoCalculado CalculaServico(const TChaveServicoLote &prServico);
    std::unique_ptr<TCalculoServicoAutonomo> FCalculo;
    bool FRegistroAberto = false;
};

} // namespace folha
