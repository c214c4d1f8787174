#pragma once
// The staging tables of the web-HR schedules (vacation, 13th salary, raise, change of function or of
// schedule): the web HR's requests are kept there for the host's calculation screens, which read them
// back; this system neither calculates nor registers them. A staging manager is the in-memory set of
// its record class during the import (each row checked before it is written, the findings entries of
// the run's list and the row's flag `bdINCONSISTENTE`) and the reader of the stored rows afterwards.
// A record class of a staging table asks once per run, right after it is made, for its table to be
// emptied; the deletion runs first in the review's write, in its transaction.
#include "import/webhr/uDAOImportacaoZubra.h"
#include "import/webhr/uImportacaoZUBRA.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace folha {

class TTemporarioZubraMGR : public TDAOImportacaoZubra {
public:
    //! The manager over its table and data set; prCad with prIntegracao: the registration data module, a
    //! post type of 1 with prIntegracao (0 without). The data module and the post type are the host's.
    TTemporarioZubraMGR(TComponent *prOwner, const std::string &prClasse, const std::string &prTabela, bool prCad,
                        bool prIntegracao);

    //! The inherited start; answers true.
    bool Inicializa() override {
        TDAOImportacaoZubra::Inicializa();
        return true;
    }
    //! Loads the stored rows ("select * from" the table).
    virtual void CarregaDadosTemporarioZubra();
    //! Adds the statement that deletes every row of the table.
    virtual void DeleteRegistrosTemporarioZubra(TListaScript &prScript);
    //! The category of an entry of the current row: its company and its employee.
    virtual TCategoriaInconsistencia GetArrayCategoryIncParrent();
    //! The checks of the current row; every finding an entry of prInconsistencia.
    virtual void GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia) = 0;

    //! Checks every row (the review does before it writes): each row's entries go to prInconsistencia and
    //! are kept beside the row; a row with an error is flagged `bdINCONSISTENTE`.
    void VerificaRegistros(TInconsistencias_JOV &prInconsistencia);
    //! The entries of each row by the last VerificaRegistros, in row order.
    const std::vector<std::vector<TInconsistencia>> &InconsistenciasPorLinha() const { return FPorLinha; }

    const std::string &DataModule() const { return FDataModule; }
    int TipoPost() const { return FTipoPost; }

    int CodEmpLinha() { return Inteiro("BDCODEMP"); }
    int CodColLinha() { return Inteiro("BDCODCOL"); }
    //! A column of the current row as an integer (0 when null or missing).
    int Inteiro(const std::string &prCampo);

protected:
    //! The company's check that most staging tables share: "Código da empresa não informado!" or
    //! "Empresa informada não existe na base de dados!".
    void VerificaEmpresa(TInconsistencias_JOV &prInconsistencia, const TCategoriaInconsistencia &prCategoria);
    //! Whether a select on the current database answers any row.
    static bool TemLinhas(const std::string &prSql, const std::vector<Variant> &prParams = {});

private:
    std::string FDataModule;
    int FTipoPost = 0;
    std::vector<std::vector<TInconsistencia>> FPorLinha;
};

//! A record class of a staging table: the framework's row flag in its set, the emptying of its table,
//! and the review's rows with their entries.
class TImportacaoZUBRATemporario : public TImportacaoZUBRA {
public:
    TImportacaoZUBRATemporario(TComponent *prOwner, TListaClassesZubra *prLista,
                               TInconsistencias_JOV *prInconsistencias, std::string prClassName)
        : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, std::move(prClassName)) {}

    //! The layout's columns and the row flag `bdINCONSISTENTE` of the review.
    std::string GetSqlVirtualDados() override;
    //! Empties the staging table for this run: the deletion goes first into the review's write, so that
    //! a run that is not confirmed (or dies while writing) leaves the rows of the last confirmed one.
    void LimpaTabelaTemporaria() override;
    //! The deletion asked for by LimpaTabelaTemporaria (empty when it was not).
    const TListaScript &ScriptLimpeza() const { return FScriptLimpeza; }
    //! The review's rows: the class's own columns of each row, with "inconsistente" and its entries.
    nlohmann::ordered_json GetLinhasRevisao() const override;
    //! The entries of the last check of the rows, each with its kind, text and category.
    nlohmann::ordered_json GetInconsistenciasRevisao() const;

    TTemporarioZubraMGR *Temporario() const { return static_cast<TTemporarioZubraMGR *>(FDaoPrincipal); }

    //! A motive of more than 50 characters is taken by its first 50, as the motive table keeps it; the
    //! row's BDLINHA keeps the line as it came.
    void AddLinha(const std::string &prStr, const std::string &prStringJSON, int prCodArq, int prCodReg,
                  int prTipoImportacao, int prArqExp) override;

protected:
    TListaScript FScriptLimpeza;
    int FPosMotivo = -1; //!< the motive's position in the line (-1: none)
    //! One review row of the current principal row (without the flag and the entries).
    virtual nlohmann::ordered_json LinhaRevisao(TDAOFactory &prDao) const = 0;
    //! Makes the principal staging manager and its review node (caption, no integration key).
    void CriaDaoTemporario(TTemporarioZubraMGR *prMgr, const std::string &prDescricao);
};

//! The review's checks of the staging rows of every class of the run that has them.
void VerificaTemporariosZubra(const TListaClassesZubra &prClasses, TInconsistencias_JOV &prInconsistencia);
//! The deletions of the staging tables of the run's classes, each table once, to run first in the write.
TListaScript ScriptLimpezaTemporariosZubra(const TListaClassesZubra &prClasses);

//! Review and listing helpers of the staging rows.
namespace temporario_zubra {
//! A date column as "AAAA-MM-DD" ("" when null).
std::string Data(TDAOFactory &prDao, const std::string &prCampo);
//! A number column for the JSON: a whole number as an integer (0 when null), any other as an amount in cents
//! (`dinheiro_json::Dinheiro`, which the printing turns into a number).
nlohmann::ordered_json Numero(TDAOFactory &prDao, const std::string &prCampo);
int Inteiro(TDAOFactory &prDao, const std::string &prCampo);
//! The entries of one list as the review shows them.
nlohmann::ordered_json Entradas(const std::vector<TInconsistencia> &prItens);
} // namespace temporario_zubra

} // namespace folha
