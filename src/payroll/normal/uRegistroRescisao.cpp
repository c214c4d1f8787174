#include "payroll/normal/uRegistroRescisao.h"

#include "engine/uFolhaNormalGravada.h"
#include "engine/uPeriodoAquisitivo.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace folha {

namespace {

std::string DataTexto(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }

//! Full years from prDe to prAte (an anniversary on prAte counts).
int AnosCompletos(TDateTime prDe, TDateTime prAte) {
    int anos = prAte.Year() - prDe.Year();
    if (prAte.Month() < prDe.Month() || (prAte.Month() == prDe.Month() && prAte.Day() < prDe.Day()))
        --anos;
    return std::max(0, anos);
}

Variant DataOuNulo(TDateTime d) { return d.IsNull() ? Variant() : Variant(d); }
Variant RefOuNulo(TDateTime d) { return d.IsNull() ? Variant() : Variant(d.Referencia()); }

//! The termination is paid within 10 days of the contract's end.
TDateTime DataPagamento(const TPedidoRescisao &p) { return p.data + 10; }

//! The job stability a dismissal without just cause breaks: an employee on a work-accident leave (or a
//! leave for a work-related illness, which the law takes for one) on the notice's date, or back from one
//! for less than twelve months (Lei 8.213/1991 art. 118; art. 20 for the illness). A leave of the first
//! fifteen days alone, paid by the employer, gives no stability.
std::vector<std::string> AvisosDeEstabilidade(const TPedidoRescisao &p, const TMotivoRescisao &m, TDateTime aviso) {
    std::vector<std::string> avisos;
    if (m.iniciativa != 1 || m.justaCausa)
        return avisos;
    const auto r = ConexaoAtual()->Query(
        "select S.BDDATAINISIT, S.BDDATAFIMSIT, T.BDDESCSIT from QRH_EMP_TSITCOL S join QRH_BASE_TPREPSIT T on "
        "(T.BDCODSIT = S.BDCODSIT) where S.BDCODEMP = ? and S.BDCODCOL = ? and T.BDGRUPOSIT in (2, 6) and "
        "S.BDDATAINISIT <= ? order by S.BDDATAINISIT desc",
        {Variant(p.empresa), Variant(p.colaborador), Variant(p.data)});
    const std::string quem = "o colaborador " + std::to_string(p.colaborador);
    for (const auto &l : r.rows) {
        const TDateTime inicio = l[0].AsDateTime(), fim = l[1].IsNull() ? TDateTime() : l[1].AsDateTime();
        const std::string afastamento = l[2].IsNull() ? "acidente do trabalho" : l[2].AsString();
        if (fim.IsNull() || !(fim < aviso)) {
            avisos.push_back("Atenção: " + quem + " está afastado (" + afastamento + ") desde " + DataTexto(inicio) +
                             (fim.IsNull() ? "" : " até " + DataTexto(fim)) +
                             " e tem o emprego garantido por 12 meses após o fim do afastamento (Lei 8.213/1991, "
                             "art. 118): a dispensa sem justa causa dá direito à reintegração ou à indenização do "
                             "período");
            break;
        }
        const TDateTime estabilidade = IncMonth(fim, 12);
        if (!(estabilidade < aviso)) {
            avisos.push_back("Atenção: " + quem + " tem estabilidade no emprego até " + DataTexto(estabilidade) +
                             ", 12 meses após o fim do afastamento (" + afastamento + ") em " + DataTexto(fim) +
                             " (Lei 8.213/1991, art. 118): a dispensa sem justa causa dá direito à reintegração ou "
                             "à indenização do período");
            break;
        }
    }
    return avisos;
}

} // namespace

//! The FGTS deposited for the contract before the termination's month prRef: the normal payrolls' (with
//! the 13th paid in them) before it, and the 13th-salary payrolls' (advance, 13th, complement) up to it,
//! which the month's normal payroll does not hold. An intermittent contract deposits with each
//! convocation (CLT art. 452-A par. 8), its proportional 13th included: the convocations paid up to the
//! termination's month, that month's too (they are paid before the termination), per employee or per
//! service taker, and their complementary payrolls.
Currency SaldoFGTSAnterior(int prEmp, int prCol, int prRef) {
    const Variant e(prEmp), c(prCol), r(prRef);
    const auto q = ConexaoAtual()->Query(
        "select coalesce(sum(V.FGTS), 0) from (select coalesce(BDFGTSFN, 0) + coalesce(BDFGTS13FN, 0) FGTS from "
        "QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN < ? union all select "
        "coalesce(BDFGTSA13, 0) from QRHF_EMP_TA13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREFA13 <= ? union all "
        "select coalesce(BDFGTS13, 0) from QRHF_EMP_T13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREF13 <= ? union "
        "all select coalesce(BDFGTSC13, 0) from QRHF_EMP_TC13SAL where BDCODEMP = ? and BDCODCOL = ? and BDREFC13 <= "
        "? union all select coalesce(BDFGTSFN, 0) + coalesce(BDFGTS13FN, 0) from QRHF_EMP_TFOLHAINT where BDCODEMP = ? "
        "and BDCODCOL = ? and BDREFFN <= ? and BDTAGFN is null union all select coalesce(T.BDFGTSFT, 0) + "
        "coalesce(T.BDFGTS13FT, 0) from QRHF_EMP_TFOLHATOMINT T where T.BDCODEMP = ? and T.BDCODCOL = ? and "
        "T.BDREFTOMADOR <= ? and T.BDTAGFT is null and not exists (select 1 from QRHF_EMP_TFOLHAINT I where "
        "I.BDCODEMP = T.BDCODEMP and I.BDCODCOL = T.BDCODCOL and I.BDREFFN = T.BDREFTOMADOR and I.BDCODCONTTI = "
        "T.BDCODCONTTI and I.BDTAGFN is null) union all select coalesce(BDFGTSFC, 0) + coalesce(BDFGTS13FC, 0) from "
        "QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFN <= ?) V",
        {e, c, r, e, c, r, e, c, r, e, c, r, e, c, r, e, c, r, e, c, r});
    return q.rows.at(0).at(0).AsCurrency();
}

namespace {

const char *const SqlMotivosRescisao = "select BDCODPRES, BDDESCPRES, coalesce(BDINICIATIVA, 1), "
                                       "coalesce(BDJUSTACAUSA, 'FALSE'), coalesce(BDAVISOPREVIO, 'TRUE'), "
                                       "coalesce(BDPERCMULTAFGTS, 0) from QRH_BASE_TPREPRESC where BDTIPOMOV = 0";

TMotivoRescisao MotivoDaLinha(const std::vector<Variant> &l) {
    TMotivoRescisao m;
    m.codigo = l[0].AsInteger();
    m.descricao = l[1].AsString();
    m.iniciativa = l[2].AsInteger();
    m.justaCausa = l[3].AsString() == "TRUE";
    m.avisoPrevio = l[4].AsString() == "TRUE";
    m.percMultaFGTS = l[5].AsCurrency();
    return m;
}

} // namespace

TMotivoRescisao LeMotivoRescisao(int prCodigo) {
    const auto r = ConexaoAtual()->Query(std::string(SqlMotivosRescisao) + " and BDCODPRES = ?", {Variant(prCodigo)});
    if (r.rows.empty())
        throw EDadosInvalidos("Motivo de rescisão " + std::to_string(prCodigo) +
                              " não cadastrado (veja folha rescisao --motivos)");
    return MotivoDaLinha(r.rows.front());
}

std::vector<TMotivoRescisao> MotivosDeRescisao() {
    std::vector<TMotivoRescisao> motivos;
    for (const auto &l : ConexaoAtual()->Query(std::string(SqlMotivosRescisao) + " order by BDCODPRES").rows)
        motivos.push_back(MotivoDaLinha(l));
    return motivos;
}

int DiasAvisoPrevioLei12506(TDateTime prAdmissao, TDateTime prAviso) {
    return std::min(90, 30 + 3 * AnosCompletos(prAdmissao, prAviso));
}

TAvosRescisao AvosPagosNaRescisao(const TPedidoRescisao &p, const TDadosRescisao &d,
                                  const std::vector<ItemHolerite> &prItens) {
    TAvosRescisao avos;
    TConexao &con = *ConexaoAtual();
    // The items' reference formulas, in capitals.
    std::map<int, std::string> formulas;
    for (const ItemHolerite &i : prItens) {
        if (i.referencia.IsZero() || formulas.count(i.verba))
            continue;
        const auto r = con.Query("select BDFORMREFVER from QRH_BASE_TVERBAS where BDCODVER = ?", {Variant(i.verba)});
        formulas[i.verba] =
            r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : UpperCase(Trim(r.rows[0][0].AsString()));
    }
    std::set<std::string> contadas;
    bool pagaProporcionais = false;
    for (const ItemHolerite &i : prItens) {
        const auto f = formulas.find(i.verba);
        if (i.referencia.IsZero() || f == formulas.end())
            continue;
        const std::string &formula = f->second;
        // An item and its averages count the same months: each formula's months once.
        if (formula.find("MESES13") != std::string::npos && contadas.insert(formula).second)
            avos.decimo += int(i.referencia.Raw() / Currency::Scale);
        pagaProporcionais = pagaProporcionais || formula.find("DIASFERRESCPROP") != std::string::npos ||
                            formula.find("DIASFERIASINDENIZADO") != std::string::npos;
    }
    if (!pagaProporcionais)
        return avos;
    const auto adm = con.Query("select BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                               {Variant(p.empresa), Variant(p.colaborador)});
    if (adm.rows.empty())
        return avos;
    const TDateTime admissao = adm.rows[0][0].AsDateTime();
    const TDateTime fim = !d.projecao.IsNull() && d.projecao > p.data ? d.projecao : p.data;
    std::unique_ptr<TDAOFactory> situacoes, faltas;
    LeSituacoesEFaltas(p.empresa, p.colaborador, admissao.YYYYMMDD(), p.data.YYYYMMDD(), situacoes, faltas);
    for (const TPeriodoAquisitivoData &per :
         PeriodosAquisitivosAte(p.empresa, p.colaborador, admissao, fim, situacoes.get(), faltas.get()))
        if (!per.Completo && !per.Perdido)
            avos.ferias += per.Avos;
    return avos;
}

TDadosRescisao PreparaRescisao(const TPedidoRescisao &p, const TMotivoRescisao &m, bool prPrevia) {
    TConexao &con = *ConexaoAtual();
    const auto contrato = con.Query("select C.BDDATAADMCOL, R.BDDATARESCISAO, R.BDCODPRES from QRH_EMP_TCOLCON C left "
                                    "join QRH_EMP_TRESCISAO R on (R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = "
                                    "C.BDCODCOL) where C.BDCODEMP = ? and C.BDCODCOL = ?",
                                    {Variant(p.empresa), Variant(p.colaborador)});
    const std::string quem = "O colaborador " + std::to_string(p.colaborador);
    if (contrato.rows.empty())
        throw EDadosInvalidos(quem + " não existe na empresa " + std::to_string(p.empresa));
    const TDateTime admissao = contrato.rows[0][0].AsDateTime(), registrada = contrato.rows[0][1].AsDateTime();
    const TDateTime aviso = p.dataAviso.IsNull() ? p.data : p.dataAviso;
    if (p.data < admissao)
        throw EDadosInvalidos("A data da rescisão " + DataTexto(p.data) + " é anterior à admissão do colaborador " +
                              std::to_string(p.colaborador) + " (" + DataTexto(admissao) + ")");
    if (p.data < aviso)
        throw EDadosInvalidos("A data do aviso " + DataTexto(aviso) + " é posterior à da rescisão " +
                              DataTexto(p.data));
    if (aviso < admissao)
        throw EDadosInvalidos("A data do aviso " + DataTexto(aviso) + " é anterior à admissão do colaborador " +
                              std::to_string(p.colaborador) + " (" + DataTexto(admissao) + ")");
    // A termination registered already: the same one asked again finishes a run that stopped before its
    // payroll was stored; any other is refused.
    const int ref = p.data.Referencia();
    if (!registrada.IsNull() && !prPrevia) {
        const bool mesma = registrada == p.data && contrato.rows[0][2].AsInteger() == p.motivo;
        const bool gravada = FolhaNormalGravada(p.empresa, p.colaborador, ref);
        if (!mesma || gravada)
            throw EDadosInvalidos(quem + " já tem rescisão registrada em " + DataTexto(registrada));
    } else if (!registrada.IsNull()) {
        throw EDadosInvalidos(quem + " já tem rescisão registrada em " + DataTexto(registrada));
    }
    if (const int posterior = UltimaFolhaNormalApos(p.empresa, p.colaborador, ref))
        throw EDadosInvalidos(quem + " tem a folha de " + MesAnoTexto(posterior) +
                              " gravada, posterior à rescisão em " + DataTexto(p.data) +
                              ": exclua-a antes (folha excluir)");

    // Only the employee's own notice can be waived by the employer, or discounted when not worked; a
    // dismissal's notice is worked or paid.
    const std::string doMotivo = "no motivo " + std::to_string(m.codigo) + " (" + m.descricao + ")";
    if (m.avisoPrevio && m.iniciativa != 0 && p.aviso == TAvisoRescisao::Dispensado)
        throw EDadosInvalidos("O aviso dispensado só se aplica ao pedido de demissão: " + doMotivo +
                              " o aviso prévio é trabalhado ou indenizado");
    if (p.aviso == TAvisoRescisao::Descontado && (m.iniciativa != 0 || !m.avisoPrevio))
        throw EDadosInvalidos("O aviso descontado só se aplica ao pedido de demissão: " + doMotivo +
                              (m.avisoPrevio ? " o aviso prévio é trabalhado ou indenizado" : " não há aviso prévio"));

    TDadosRescisao d;
    if (!m.avisoPrevio || p.aviso == TAvisoRescisao::Dispensado) {
        d.tipoAviso = 3;
    } else if (m.iniciativa == 0) {
        // The employee's notice is 30 days; not worked (discounted, or as asked before, indemnified), it
        // is discounted.
        d.avisoDias = 30;
        if (p.aviso == TAvisoRescisao::Trabalhado) {
            d.tipoAviso = 1;
            d.diasTrabalhados = 30;
        } else {
            d.tipoAviso = 2;
        }
    } else {
        d.avisoDias = DiasAvisoPrevioLei12506(admissao, aviso);
        if (p.aviso == TAvisoRescisao::Trabalhado) {
            // 30 days are worked; the days the law adds are indemnified.
            d.tipoAviso = 1;
            d.diasTrabalhados = 30;
            d.diasIndenizados = d.avisoDias - 30;
        } else {
            d.tipoAviso = 0;
            d.diasIndenizados = d.avisoDias;
        }
    }
    if (d.diasIndenizados > 0)
        d.projecao = p.data + d.diasIndenizados;
    // The FGTS statement's balance, when the clerk has it, holds every deposit of the contract with its
    // interest (Lei 8.036/1990 art. 18 par. 1), also those of other systems or employers of a succession.
    d.saldoInformado = p.saldoFGTS.has_value();
    d.saldoFGTS = p.saldoFGTS ? *p.saldoFGTS : SaldoFGTSAnterior(p.empresa, p.colaborador, ref);
    d.avisos = AvisosDeEstabilidade(p, m, aviso);
    return d;
}

Currency FGTSDoMesDaRescisao(int prEmpresa, int prColaborador, int prRef, bool prPrevia) {
    TConexao &con = *ConexaoAtual();
    const Variant e(prEmpresa), c(prColaborador), r(prRef);
    // The employee's own row stands for the month when there is one, as the payslip is read.
    const auto proprio =
        prPrevia ? con.Query("select coalesce(BDFGTSFNPR, 0) + coalesce(BDFGTS13FNPR, 0) from "
                             "QRHF_EMP_TFOLHANORMAL_PREV_RESC F join QRH_EMP_TRESCISAO_PREVIA P on (P.BDCODEMP = "
                             "F.BDCODEMP and P.BDCODCOL = F.BDCODCOL) where F.BDCODEMP = ? and F.BDCODCOL = ? and "
                             "P.BDREFRESCISAOPREV = ?",
                             {e, c, r})
                 : con.Query("select coalesce(BDFGTSFN, 0) + coalesce(BDFGTS13FN, 0) from QRHF_EMP_TFOLHANORMAL "
                             "where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDTAGFN is null",
                             {e, c, r});
    if (!proprio.rows.empty())
        return proprio.rows[0][0].AsCurrency();
    const auto parcelas =
        prPrevia ? con.Query("select coalesce(sum(coalesce(BDFGTSFTPR, 0) + coalesce(BDFGTS13FTPR, 0)), 0) from "
                             "QRHF_EMP_TFOLTOM_PREV_RESC F join QRH_EMP_TRESCISAO_PREVIA P on (P.BDCODEMP = "
                             "F.BDCODEMP and P.BDCODCOL = F.BDCODCOL) where F.BDCODEMP = ? and F.BDCODCOL = ? and "
                             "P.BDREFRESCISAOPREV = ?",
                             {e, c, r})
                 : con.Query("select coalesce(sum(coalesce(BDFGTSFT, 0) + coalesce(BDFGTS13FT, 0)), 0) from "
                             "QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? and "
                             "BDTAGFT is null",
                             {e, c, r});
    return parcelas.rows.at(0).at(0).AsCurrency();
}

void RegistraRescisao(const TPedidoRescisao &p, const TMotivoRescisao &m, const TDadosRescisao &d) {
    TConexao &con = *ConexaoAtual();
    const TDateTime aviso = p.dataAviso.IsNull() ? p.data : p.dataAviso;
    // Inside the transaction of the month's calculation, the registration commits with the month.
    const bool propria = !con.InTransaction();
    if (propria)
        con.StartTransaction();
    try {
        con.Execute("update or insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, "
                    "BDCODPRES, BDDATANOTIF, BDDATAAVPREVIO, BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDPROJECAOAVISO, "
                    "BDREFPROJECAOAVISO, BDDIASINDENIZADOS, BDSALDOFGTS, BDPERFGTSRESC) values (?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL)",
                    {Variant(p.empresa), Variant(p.colaborador), Variant(p.data), Variant(p.data.Referencia()),
                     Variant(p.motivo), Variant(aviso), Variant(aviso), Variant(DataPagamento(p)),
                     Variant(DataPagamento(p).Referencia()), DataOuNulo(d.projecao), RefOuNulo(d.projecao),
                     Variant(d.diasIndenizados), Variant(d.saldoFGTS), Variant(m.percMultaFGTS)});
        con.Execute("update or insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, "
                    "BDDIASAVISOIND, BDDIASAVISOTRAB, BDINICIATIVA, BDJUSTACAUSA) values (?, ?, ?, ?, ?, ?, ?) "
                    "matching (BDCODEMP, BDCODCOL)",
                    {Variant(p.empresa), Variant(p.colaborador), Variant(d.tipoAviso), Variant(d.diasIndenizados),
                     Variant(d.diasTrabalhados), Variant(m.iniciativa),
                     Variant(std::string(m.justaCausa ? "TRUE" : "FALSE"))});
        if (propria)
            con.Commit();
    } catch (...) {
        if (propria)
            con.Rollback();
        throw;
    }
}

namespace {

constexpr const char *TabelasDoRegistro[] = {"QRH_EMP_TRESCISAO", "QRH_EMP_TRESCISAO_PREP"};

TQueryResult LinhasDoRegistro(const char *prTabela, int prEmpresa, int prColaborador) {
    return ConexaoAtual()->Query(std::string("select * from ") + prTabela + " where BDCODEMP = ? and BDCODCOL = ?",
                                 {Variant(prEmpresa), Variant(prColaborador)});
}

} // namespace

TRegistroRescisaoAnterior LeRegistroRescisao(int prEmpresa, int prColaborador) {
    return {LinhasDoRegistro(TabelasDoRegistro[0], prEmpresa, prColaborador),
            LinhasDoRegistro(TabelasDoRegistro[1], prEmpresa, prColaborador)};
}

bool RescisaoGravada(const TPedidoRescisao &p) {
    const auto r = ConexaoAtual()->Query("select BDREFRESCISAO from QRH_EMP_TRESCISAO where BDCODEMP = ? and "
                                         "BDCODCOL = ? and BDDATARESCISAO = ?",
                                         {Variant(p.empresa), Variant(p.colaborador), Variant(p.data)});
    return !r.rows.empty() && FolhaNormalGravada(p.empresa, p.colaborador, r.rows[0][0].AsInteger());
}

bool DesfazRegistroRescisao(const TPedidoRescisao &p, const TRegistroRescisaoAnterior &prAnterior) {
    TConexao &con = *ConexaoAtual();
    const Variant emp(p.empresa), col(p.colaborador);
    if (FolhaNormalGravada(p.empresa, p.colaborador, p.data.Referencia()))
        return false;
    con.StartTransaction();
    try {
        const TQueryResult *antes[] = {&prAnterior.rescisao, &prAnterior.preparacao};
        for (int t = 0; t < 2; ++t) {
            con.Execute(std::string("delete from ") + TabelasDoRegistro[t] + " where BDCODEMP = ? and BDCODCOL = ?",
                        {emp, col});
            std::string colunas, marcas;
            for (const TColumnInfo &c : antes[t]->columns) {
                colunas += (colunas.empty() ? "" : ", ") + c.name;
                marcas += marcas.empty() ? "?" : ", ?";
            }
            for (const auto &linha : antes[t]->rows)
                con.Execute(std::string("insert into ") + TabelasDoRegistro[t] + " (" + colunas + ") values (" +
                                marcas + ")",
                            linha);
        }
        con.Commit();
    } catch (...) {
        con.Rollback();
        throw;
    }
    return true;
}

void RegistraPreviaRescisao(const TPedidoRescisao &p, const TMotivoRescisao &m, const TDadosRescisao &d) {
    TConexao &con = *ConexaoAtual();
    const TDateTime aviso = p.dataAviso.IsNull() ? p.data : p.dataAviso;
    con.StartTransaction();
    try {
        con.Execute("update or insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDDATARESCISAOPREV, "
                    "BDCODPRES, BDREFRESCISAOPREV, BDREFPAGRESCISAOPREV, BDDATANOTIFPREV, BDTIPOAVPREVPREV, "
                    "BDDIASAVISOINDPREV, BDDIASAVISOTRABPREV, BDPROJECAOAVISOPREV, BDREFPROJECAOAVISOPREV, "
                    "BDSALDOFGTSPREV, BDPERFGTSRESCPREV, BDDATAPAGRESCISAOPREV) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL)",
                    {Variant(p.empresa), Variant(p.colaborador), Variant(p.data), Variant(p.motivo),
                     Variant(p.data.Referencia()), Variant(DataPagamento(p).Referencia()), Variant(aviso),
                     Variant(d.tipoAviso), Variant(d.diasIndenizados), Variant(d.diasTrabalhados),
                     DataOuNulo(d.projecao), RefOuNulo(d.projecao), Variant(d.saldoFGTS), Variant(m.percMultaFGTS),
                     Variant(DataPagamento(p))});
        con.Commit();
    } catch (...) {
        con.Rollback();
        throw;
    }
}

} // namespace folha
