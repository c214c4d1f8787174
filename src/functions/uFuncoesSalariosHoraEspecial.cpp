// Special hourly rates: a special hourly worker (and a teacher paid per class) is paid by rates per
// activity, kept in QRH_EMP_TCOL_SHE per special-hour code and pay item. The rate of a code is its row
// of the latest effect on or before the reference month's last day (a vacation's first month, for all
// of its months).
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <charconv>

namespace folha {

namespace {

//! A code given to a formula as a number or a text; a text that is not a number is 0.
int Codigo(const Variant &prValor) {
    if (prValor.IsNull())
        return 0;
    if (prValor.IsNumeric())
        return int(prValor.AsInteger());
    const std::string texto = Trim(prValor.AsString());
    int codigo = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
    return erro == std::errc() && fim == texto.data() + texto.size() ? codigo : 0;
}

} // namespace

const std::vector<TIntCalc::TSalHorEsp> &TIntCalc::SalariosHoraEspeciais() {
    const std::array<int, 3> chave{GetCODEMP(), GetCODCOL(), FReferencia};
    // A vacation is paid at the remuneration due when it is granted (CLT art. 142): its months, calculated
    // one after the other from the first, keep the rates read for the first, as the salary of the others
    // is the selection's. So a vacation provision, which simulates a vacation from its month's first day,
    // accrues at the rate in force in the month provisioned, not at a raise of the month the simulated
    // days run into.
    const bool mesmaFerias = FColCon && FColCon->GetTipoCalculo() == TTipoCalculoRH::tcalcFerias &&
                             chave[0] == FSalHorEspChave[0] && chave[1] == FSalHorEspChave[1];
    if (FSalHorEspCarregado && (chave == FSalHorEspChave || mesmaFerias))
        return FSalHorEsp;
    FSalHorEsp.clear();
    FSalHorEspChave = chave;
    FSalHorEspCarregado = true;
    if (!FColCon || FColCon->Eof())
        return FSalHorEsp;
    const Variant ultimoDia(UltimoDiaMes(FReferencia));
    const auto linhas =
        ConexaoAtual()
            ->Query("select S.BDCODSHE, S.BDCODVER, S.BDSALSHE from QRH_EMP_TCOL_SHE S where S.BDCODEMP = ? and "
                    "S.BDCODCOL = ? and S.BDDATASHE <= ? and S.BDDATAEFEITOHE = (select max(N.BDDATAEFEITOHE) "
                    "from QRH_EMP_TCOL_SHE N where N.BDCODEMP = S.BDCODEMP and N.BDCODCOL = S.BDCODCOL and "
                    "N.BDCODSHE = S.BDCODSHE and N.BDDATASHE <= ? and N.BDDATAEFEITOHE <= ?) order by S.BDCODSHE",
                    {Variant(chave[0]), Variant(chave[1]), ultimoDia, ultimoDia, ultimoDia})
            .rows;
    for (const auto &l : linhas)
        FSalHorEsp.push_back({Codigo(l.at(0)), Codigo(l.at(1)), l.at(2).IsNull() ? Currency() : l.at(2).AsCurrency()});
    return FSalHorEsp;
}

Currency TIntCalc::SalHoraEspHe() {
    Currency total;
    for (const TSalHorEsp &s : SalariosHoraEspeciais())
        total += s.Valor;
    return total;
}

Currency TIntCalc::SalBaseHorEspMedias() {
    const Currency taxa = SalHoraEspHe();
    if (!FColCon || FColCon->Eof())
        return taxa;
    if (FColCon->GetHorasMensais() > Currency())
        return Arredonda(taxa * FColCon->GetHorasMensais(), 2);
    const Currency horasDia = HorasDiarias();
    return horasDia > Currency() ? Arredonda(taxa * horasDia * int64_t(30), 2) : taxa;
}

Currency TIntCalc::SomaSalHorEsp(int prCodigo, bool prPorVerba) {
    Currency total;
    for (const TSalHorEsp &s : SalariosHoraEspeciais())
        if (prCodigo == 0 || (prPorVerba ? s.CodVer : s.CodSHE) == prCodigo)
            total += s.Valor;
    return total;
}

Currency TIntCalc::SalHorEsp(const TArgs &prArgs) {
    const int verbaAtual = FVerbaAtu ? FVerbaAtu->wVerba : 0;
    auto porCodigos = [&](int prDe, bool prPorVerba) {
        Currency total;
        for (int i = prDe; i < prArgs.Count(); ++i)
            total += SomaSalHorEsp(Codigo(prArgs[i]), prPorVerba);
        return total;
    };
    const bool professor = FColCon && !FColCon->Eof() && FColCon->GetTipoColaborador() == 0 && FColCon->GetIsAulista();
    if (prArgs.Count() == 0) {
        if (professor) {
            const Currency daVerba = SomaSalHorEsp(verbaAtual, true);
            return daVerba > Currency() ? daVerba : SomaSalHorEsp(0, true);
        }
        // A termination item stands for the items it is based on.
        if (FVerbaAtu && FVerbaAtu->ClaVerNivel(1) == "7" && !FVerbaAtu->GetListaVerbaBase().empty()) {
            Currency total;
            for (int codigo : FVerbaAtu->GetListaVerbaBase())
                total += SomaSalHorEsp(codigo, true);
            return total;
        }
        return SomaSalHorEsp(verbaAtual, true);
    }
    if (!professor && UpperCase(Trim(prArgs[0].AsString())) == "RM")
        return prArgs.Count() > 1 ? SomaSalHorEsp(Codigo(prArgs[1]), true) : Currency();
    return porCodigos(0, false);
}

} // namespace folha
