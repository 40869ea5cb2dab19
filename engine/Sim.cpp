#include "engine/Sim.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GiveUps.h"
#include "engine/RunState.h"

TSim TheSim;

TSim::TSim() : FGiveUps(std::make_unique<TGiveUps>()) { WaitQueue.ShareCounter(Counter()); }

TSim::~TSim() {
    // Records refer to classes and servers, so they go first.
    ResetQueues();
}

void TSim::AddClass(std::unique_ptr<TCustomerClass> Class) { Classes.push_back(std::move(Class)); }

void TSim::AddServer(std::unique_ptr<TServer> Server) {
    FServerIndex.try_emplace(Server->ServerNbr, Server.get());
    Servers.push_back(std::move(Server));
    FIndexedServers = Servers.size();
}

void TSim::Subscribe(TSimMonitor& Monitor) {
    // The loop is chosen at the start of a run by whether anyone listens, so that a run nobody
    // listens to pays nothing for the monitors.
    if (FRunning) throw std::logic_error("monitors cannot subscribe during a run");
    FMonitors.push_back(&Monitor);
}

void TSim::Unsubscribe(TSimMonitor& Monitor) {
    if (FRunning) {
        // The loop may be telling the monitors right now: leave a gap, closed after the run.
        std::replace(FMonitors.begin(), FMonitors.end(), &Monitor,
                     static_cast<TSimMonitor*>(nullptr));
        return;
    }
    FMonitors.erase(std::remove(FMonitors.begin(), FMonitors.end(), &Monitor), FMonitors.end());
}

TServer* TSim::FindServer(std::int32_t ServerNbr) const {
    if (FIndexedServers == Servers.size()) {
        const auto Found = FServerIndex.find(ServerNbr);
        return Found == FServerIndex.end() ? nullptr : Found->second;
    }
    // Servers put into the list by hand are not indexed; search them as they stand.
    for (const auto& Server : Servers)
        if (Server->ServerNbr == ServerNbr) return Server.get();
    return nullptr;
}

TServer* TSim::FindIdleServer(std::string_view Letter) const {
    for (const auto& Server : Servers)
        if (!Server->Busy && !Server->OffDuty && Server->Handles(Letter)) return Server.get();
    return nullptr;
}

void TSim::ResetQueues() {
    FRun.reset();
    FreeSlots();
    FreeAll();
    FGiveUps->Reset();
    FPendingDuty = 0;
    WaitQueue.FreeAll();
    DoneQueue.FreeAll();
    FShownCopies.clear();
    SimTime = 0;
    Pool.Trim();
    // The jobs in service went with the queues: a run that ended with its servers busy must
    // not leave them taken for the next one, which finds its idle servers by this flag.
    for (const auto& Server : Servers) Server->Busy = false;
}

void TSim::ClearModel() {
    if (FRunning) throw std::logic_error("the model cannot change during a run");
    ResetQueues();
    WaitQueue.Prepare({});
    Servers.clear();
    FServerIndex.clear();
    FIndexedServers = 0;
    Classes.clear();
}
