#pragma once
// The registry of the SEFIP files of one export: which file, company block and taker block each worker
// row belongs to (files split by company on request, collection code, accountant and FGTS modality),
// the FGTS totals of each company block, and every line of each file until it is stored, one
// transaction per file, in QRH_ARQ_EXP_SEFIP and QRH_ARQ_EXP_SEFIP_REG.
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"

#include "platform/jovcomp/uDAOFactory.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

//! A company block of a file, with the FGTS guide totals the tax registry needs.
struct TEmpresaGerada {
    int wCodEmp = 0;
    Currency wValorGuia, wBaseGuia;
    std::set<std::pair<int, int>> wListaColaboradores; //!< (company, employee); self-employed as negative codes
    std::set<std::string> wListaCC;                    //!< taker inscriptions, zero-filled to 18
    void pAddCol(int prEmp, int prCol) { wListaColaboradores.insert({prEmp, prCol}); }
    void pAddAut(int prEmp, int prAut) { wListaColaboradores.insert({prEmp, -prAut}); }
};

//! One file of the registry's key list.
struct TArquivoGerado {
    int FArq = 0, FCodEmp = 0, FContador = 0, FCodRec = 0;
    std::string FModalidadeS;
    std::map<std::string, TEmpresaGerada> FListaEmpresas; //!< by company zero-filled to 8
};

//! One line of a stored file.
struct TRegistroArquivoGerador {
    int wOrdem = 0;
    std::string wOrdemArq, wRegistro;
    int wCodEmp = 0;
    //! Adds the insert of the line into the file of key prChave.
    void GetInsertRegistro(TListaScript &prScript, int prChave) const;
};

//! The accounting office's task of a tax written off by an export.
namespace TBaixaTarefa {
//! Adds the write-off of the company's task of the tax in the competence to the script.
void Imposto(TListaScript &prScript, int prTipoImpressao, int prEmpresa, TDateTime prCompetencia, int prImposto,
             int prOrdemExportacao, bool prSemMovimento);
} // namespace TBaixaTarefa

//! One stored file: the header values of the run and its lines in order of arrival.
class TArquivoSefipGerado {
public:
    int wContador = 0, wCodImposto = 0, wOrdemExportacao = 0, wCompetencia = 0, wCodRec = 0, wTipo = 0,
        wCompPagamento = 0, wTipoFolhaComplementar = 0, wDeposito = 0, wRecINSS = 0;
    std::string wModalidade;
    TDateTime wDataPagFGTS, wDataPagINSS;
    std::map<int, TRegistroArquivoGerador> wListaRegistros;
    //! Key the database gave the stored row (0 until stored, or when storing failed).
    int wChave = 0;

    void AddRegistro(const std::string &prRegistro, const std::string &prOrdemArq, int prCodEmp);
    //! Adds the insert of the file's row, under key prChave.
    void GetInsertRegistro(TListaScript &prScript, int prChave) const;
    //! Stores the file row and its lines in one transaction; answers "" or the error text.
    std::string GravaRegistrosExportacao();
};

class TListaArqGerado {
public:
    std::map<int, std::unique_ptr<TArquivoSefipGerado>> wListaArquivos;
    void AddRegistro(int prCodArq, const std::string &prOrdemArq, int prCodEmp, const std::string &prRegistro);
    TArquivoSefipGerado *GetObjArquivo(int prCodigoArquivo);
    //! Stores every file under one export number; answers it. Files that fail go to prFalhas.
    int GravarArquivos(std::vector<std::string> &prFalhas);
};

class TControlRegistroGeral : public TComponent {
public:
    explicit TControlRegistroGeral(TComponent *prOwner) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TControlRegistroGeral"; }

    std::map<std::string, TArquivoGerado> FListaArquivos;
    bool FDeveGerar00 = false, FDeveGerar10 = false, FDeveGerar20 = false;
    int FCodArquivo = 0;
    TListaArqGerado FListaArquivosGravar;
    bool DeveGerar00() const { return FDeveGerar00; }
    bool DeveGerar10() const { return FDeveGerar10; }
    bool DeveGerar20() const { return FDeveGerar20; }
    int CodArquivo() const { return FCodArquivo; }
    const std::map<std::string, TArquivoGerado> &ListaArquivos() const { return FListaArquivos; }

    //! The file key: [company(8).]collection code(8).accountant(8).modality.
    static std::string ChaveArquivo(int prContador, int prCodRec, int prEmp, const std::string &prModalidade,
                                    bool prArqPorEmpresas);
    void pArquivoGerado(int prContador, int prCodRec, int prEmp, const std::string &prCNPJCEI,
                        const std::string &prModalidade, const std::string &prPercRat, bool prArqPorEmpresas);
    void pAddArquivo(int prCodArq, int prContador, int prCodRec, int prEmp, const std::string &prCNPJCEI,
                     const std::string &prModalidade, const std::string &prPercRat, Currency prBase,
                     Currency prValorFGTS, int prCol, int prAut, bool prArqPorEmpresas, int prGRRF);
    void AddRegistroGravar(const std::string &prOrdemArq, const std::string &prRegistro, int prCodEmp);
    int GravarArquivos(std::vector<std::string> &prFalhas) { return FListaArquivosGravar.GravarArquivos(prFalhas); }
};

} // namespace folha
