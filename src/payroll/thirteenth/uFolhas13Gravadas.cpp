#include "payroll/thirteenth/uFolhas13Gravadas.h"

#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/thirteenth/uComp13SalDBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <cstdio>
#include <memory>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

std::string MesAno(int prRef) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%04d", prRef % 100, prRef / 100);
    return texto;
}

//! Table, reference column and the kind's own term of the stored headers.
struct TTabela13 {
    const char *Tabela, *ColunaRef, *Termo;
};
TTabela13 Tabela(TTipoFolha13 t) {
    switch (t) {
    case TTipoFolha13::Adiantamento:
        return {"QRHF_EMP_TA13SAL", "BDREFA13", " and coalesce(BDCALCFERA13, 'FALSE') <> 'TRUE'"};
    case TTipoFolha13::Salario:
        return {"QRHF_EMP_T13SAL", "BDREF13", ""};
    default:
        return {"QRHF_EMP_TC13SAL", "BDREFC13", ""};
    }
}

std::string CondColaboradores(const std::vector<int> &prCols) {
    std::string lista;
    for (int c : prCols)
        lista += (lista.empty() ? "" : ", ") + S(c);
    return lista.empty() ? "" : "BDCODCOL in (" + lista + ")";
}

int Conta(const std::string &sql, const std::vector<Variant> &params) {
    return ConexaoAtual()->Query(sql, params).rows.at(0).at(0).AsInteger();
}

//! The first month, from prRef to December, in which a result of the table computed from the kind's
//! stored result of prRef is stored for one of the same employees (0: none).
int ArmazenadoDepois(const char *prTabela, const char *prColunaRef, TTipoFolha13 prTipo, int prEmp,
                     const std::vector<int> &prCols, int prRef) {
    const TTabela13 tb = Tabela(prTipo);
    const std::string cols = CondColaboradores(prCols);
    auto r = ConexaoAtual()->Query(std::string("select min(D.") + prColunaRef + ") from " + prTabela +
                                       " D where D.BDCODEMP = ? and D." + prColunaRef + " >= ? and D." + prColunaRef +
                                       " <= ? and exists (select 1 from " + tb.Tabela +
                                       " where BDCODEMP = D.BDCODEMP and BDCODCOL = D.BDCODCOL and " + tb.ColunaRef +
                                       " = ?" + tb.Termo + (cols.empty() ? "" : " and " + cols) + ")",
                                   {Variant(prEmp), Variant(prRef), Variant(prRef / 100 * 100 + 12), Variant(prRef)});
    return r.rows.at(0).at(0).IsNull() ? 0 : r.rows.at(0).at(0).AsInteger();
}

} // namespace

std::optional<TTipoFolha13> TipoFolha13(const std::string &prNome) {
    if (prNome == "adiantamento-13")
        return TTipoFolha13::Adiantamento;
    if (prNome == "13")
        return TTipoFolha13::Salario;
    if (prNome == "complemento-13")
        return TTipoFolha13::Complemento;
    return std::nullopt;
}

std::string DescricaoFolha13(TTipoFolha13 t) {
    switch (t) {
    case TTipoFolha13::Adiantamento:
        return "adiantamento de 13º salário";
    case TTipoFolha13::Salario:
        return "13º salário";
    default:
        return "complemento de 13º salário";
    }
}

int ContaFolhas13(TTipoFolha13 t, int prEmp, const std::vector<int> &prCols, int prRef) {
    const TTabela13 tb = Tabela(t);
    const std::string cols = CondColaboradores(prCols);
    return Conta(std::string("select count(*) from ") + tb.Tabela + " where BDCODEMP = ? and " + tb.ColunaRef + " = ?" +
                     tb.Termo + (cols.empty() ? "" : " and " + cols),
                 {Variant(prEmp), Variant(prRef)});
}

std::vector<int> ColaboradoresComFolha13(TTipoFolha13 t, int prEmp, int prRef, int prDe, int prAte) {
    const TTabela13 tb = Tabela(t);
    std::vector<int> cols;
    for (const auto &r :
         ConexaoAtual()
             ->Query(std::string("select BDCODCOL from ") + tb.Tabela + " where BDCODEMP = ? and " + tb.ColunaRef +
                         " = ? and BDCODCOL between ? and ?" + tb.Termo + " order by BDCODCOL",
                     {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte)})
             .rows)
        cols.push_back(r[0].AsInteger());
    return cols;
}

std::string VerificaExclusao13(TTipoFolha13 t, int prEmp, const std::vector<int> &prCols, int prRef) {
    const std::string descricao = DescricaoFolha13(t);
    if (t == TTipoFolha13::Complemento && prRef % 100 != 12)
        return "O complemento de 13º salário é gravado na competência de dezembro: use " + S(prRef / 100) + "12.";
    if (t != TTipoFolha13::Adiantamento && TevtFechaEvPerTolvo::EstaFechado(nullptr, prEmp, prRef, true))
        return "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar "
               "o processo de reabertura do eSocial.";
    if (ContaFolhas13(t, prEmp, prCols, prRef) == 0)
        return "Não há " + descricao + " gravado em " + MesAno(prRef) + " para excluir.";
    // A result computed from these goes first.
    if (t == TTipoFolha13::Adiantamento) {
        if (const int r = ArmazenadoDepois("QRHF_EMP_T13SAL", "BDREF13", t, prEmp, prCols, prRef))
            return "Há 13º salário gravado em " + MesAno(r) +
                   ", que desconta este adiantamento: exclua antes o 13º "
                   "salário.";
    } else if (t == TTipoFolha13::Salario) {
        if (const int r = ArmazenadoDepois("QRHF_EMP_TC13SAL", "BDREFC13", t, prEmp, prCols, prRef))
            return "Há complemento de 13º salário gravado em " + MesAno(r) +
                   ", calculado sobre este 13º salário: exclua antes o complemento.";
    }
    return "";
}

int ContaFolhas13Periodo(TTipoFolha13 t, int prEmp, int prDe, int prAte) {
    const TTabela13 tb = Tabela(t);
    return Conta(std::string("select count(*) from ") + tb.Tabela + " where BDCODEMP = ? and " + tb.ColunaRef +
                     " >= ? and " + tb.ColunaRef + " <= ?",
                 {Variant(prEmp), Variant(prDe), Variant(prAte)});
}

std::unique_ptr<TCalculoPadraoMGR> CriaMgrFolha13(TTipoFolha13 t) {
    switch (t) {
    case TTipoFolha13::Adiantamento:
        return std::unique_ptr<TCalculoPadraoMGR>(TAd13SalarioMGR::CreateMgr(nullptr));
    case TTipoFolha13::Salario:
        return std::unique_ptr<TCalculoPadraoMGR>(T13SalarioMGR::CreateMgr(nullptr));
    default:
        return std::unique_ptr<TCalculoPadraoMGR>(TComp13SalMGR::CreateMgr(nullptr));
    }
}

TTotaisLancamentos TotaisLancamentos13(TTipoFolha13 t, int prEmp, int prDe, int prAte, const std::vector<int> &prCols) {
    const char *sufixo = t == TTipoFolha13::Adiantamento ? "A13" : t == TTipoFolha13::Salario ? "13" : "C13";
    const std::string ref = Tabela(t).ColunaRef;
    std::string cols = CondColaboradores(prCols);
    cols = cols.empty() ? "" : " and " + cols;
    std::string vinculos;
    for (const char *tabela : {"TOL_QRHF_EMP_TCALC_", "TOL_QRHF_EMP_TVERBA_", "TOL_QRHF_EMP_TFGTS_"})
        vinculos += std::string(vinculos.empty() ? "" : " union ") + "select BDCHAVE from " + tabela + sufixo +
                    " where BDCODEMP = ? and " + ref + " >= ? and " + ref + " <= ?" + cols;
    const Variant e(prEmp), de(prDe), ate(prAte);
    auto r = ConexaoAtual()->Query("select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0), count(*) from "
                                   "QSUC_EMPRESAS_TLAN L where L.BDCHAVE in (" +
                                       vinculos + ")",
                                   {e, de, ate, e, de, ate, e, de, ate});
    TTotaisLancamentos t0;
    t0.Debito = r.rows.at(0).at(0).AsCurrency();
    t0.Credito = r.rows.at(0).at(1).AsCurrency();
    t0.Lancamentos = r.rows.at(0).at(2).AsInteger();
    return t0;
}

std::vector<TFolha13Gravada> LeFolhas13(TTipoFolha13 t, int prEmp, const std::vector<int> &prCols, int prRef) {
    // The IRRF base shown is the taxable income before deductions, where the calculation stored it.
    struct TLeitura {
        const char *Bases, *Itens, *Valores, *Avos;
    };
    const TLeitura l =
        t == TTipoFolha13::Adiantamento ? TLeitura{"0, 0, coalesce(nullif(H.BDBASEIR13BRUTARED, 0), H.BDBASEIRA13), "
                                                   "H.BDVALORIRA13, H.BDBASEFGTSA13, H.BDFGTSA13",
                                                   "QRHF_EMP_TVERBAA13", "I.BDREFVA13, I.BDVALVA13", "H.BDMESESPROPA13"}
        : t == TTipoFolha13::Salario
            ? TLeitura{"H.BDBASEINSS13, H.BDVALORINSS13, coalesce(nullif(H.BDBASEIR13BRUTARED, 0), H.BDBASEIR13), "
                       "H.BDVALORIR13, H.BDBASEFGTS13, H.BDFGTS13",
                       "QRHF_EMP_TVERBA13", "I.BDREFV13, I.BDVALV13", "H.BDMESESPROP13"}
            : TLeitura{"H.BDBASEINSSC13, H.BDVALORINSSC13, coalesce(nullif(H.BDBASEIR13BRUTARED, 0), H.BDBASEIRC13), "
                       "H.BDVALORIRC13, H.BDBASEFGTSC13, H.BDFGTSC13",
                       "QRHF_EMP_TVERBAC13", "I.BDREFVC13, I.BDVALVC13",
                       "(select S.BDMESESPROP13 from QRHF_EMP_T13SAL S where S.BDCODEMP = H.BDCODEMP and "
                       "S.BDCODCOL = H.BDCODCOL and S.BDREF13 = H.BDREF13)"};
    const TTabela13 tb = Tabela(t);
    std::string cols = CondColaboradores(prCols);
    cols = cols.empty() ? "" : " and H." + cols;
    const std::vector<Variant> chave{Variant(prEmp), Variant(prRef)};
    std::vector<TFolha13Gravada> folhas;
    TSQLMGR::Emprestimo q;
    q->CommandText(std::string("select H.BDCODCOL, cad.BDNOMCOL, H.BDLIQUIDO, ") + l.Bases + ", " + l.Avos + " from " +
                       tb.Tabela +
                       " H left join VW_QRH_EMP_TCOLCON_CAD cad on cad.BDCODEMP = H.BDCODEMP and cad.BDCODCOL = "
                       "H.BDCODCOL where H.BDCODEMP = ? and H." +
                       tb.ColunaRef + " = ?" + StringReplace(tb.Termo, "BDCALCFERA13", "H.BDCALCFERA13") + cols +
                       " order by H.BDCODCOL",
                   chave);
    for (q->First(); !q->Eof(); q->Next()) {
        TFolha13Gravada f;
        f.CodCol = q->Fields(0).AsInteger();
        f.Nome = q->Fields(1).AsString();
        f.Liquido = q->Fields(2).AsCurrency();
        f.BaseINSS = q->Fields(3).AsCurrency();
        f.INSS = q->Fields(4).AsCurrency();
        f.BaseIRRF = q->Fields(5).AsCurrency();
        f.IRRF = q->Fields(6).AsCurrency();
        f.BaseFGTS = q->Fields(7).AsCurrency();
        f.FGTS = q->Fields(8).AsCurrency();
        f.Avos = q->Fields(9).IsNull() ? 0 : q->Fields(9).AsInteger();
        folhas.push_back(std::move(f));
    }
    // The items with the register data in force in the month.
    q->SetCompentencia(prRef);
    q->CommandText(std::string("select I.BDCODCOL, I.BDCODVER, V.BDDESCVER, V.BDCLAVER, R.BDTIPOCODVER, ") + l.Valores +
                       " from " + l.Itens +
                       " I join QRH_BASE_TVERBAS V on V.BDCODVER = I.BDCODVER left join VW_QRH_BASE_TVERBAS_REF R on "
                       "R.BDCODVER = I.BDCODVER where I.BDCODEMP = ? and I." +
                       tb.ColunaRef + " = ?" + StringReplace(tb.Termo, "BDCALCFERA13", "I.BDCALCFERA13") +
                       StringReplace(cols, "H.", "I.") + " order by I.BDCODCOL, V.BDORDEMVER, I.BDCODVER",
                   chave);
    size_t k = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const int c = q->Fields(0).AsInteger();
        while (k < folhas.size() && folhas[k].CodCol < c)
            ++k;
        if (k == folhas.size() || folhas[k].CodCol != c)
            continue;
        folhas[k].Itens.push_back({q->Fields(1).AsInteger(), q->Fields(4).IsNull() ? 2 : q->Fields(4).AsInteger(),
                                   q->Fields(2).AsString(), q->Fields(3).AsString(),
                                   Currency::FromDouble(q->Fields(5).AsFloat()),
                                   Currency::FromDouble(q->Fields(6).AsFloat())});
    }
    return folhas;
}

int ExcluiFolhas13(TTipoFolha13 t, int prEmp, const std::vector<int> &prCols, int prRef) {
    // Every group of employees: ordinary, terminated (and transferred), on leave, on vacation.
    TParCalculo filtro;
    filtro.wFiltraRescisoes = 2;
    const std::string emp = "BDCODEMP = " + S(prEmp), cols = CondColaboradores(prCols);
    switch (t) {
    case TTipoFolha13::Adiantamento: {
        std::unique_ptr<TAd13SalarioMGR> m(TAd13SalarioMGR::CreateMgr(nullptr));
        return m->ProcessoExclusao(emp, cols, prRef, filtro);
    }
    case TTipoFolha13::Salario: {
        std::unique_ptr<T13SalarioMGR> m(T13SalarioMGR::CreateMgr(nullptr));
        return m->ProcessoExclusao(emp, cols, prRef, filtro);
    }
    default: {
        std::unique_ptr<TComp13SalMGR> m(TComp13SalMGR::CreateMgr(nullptr));
        return m->ProcessoExclusao(emp, cols, filtro, prRef / 100);
    }
    }
}

} // namespace folha
