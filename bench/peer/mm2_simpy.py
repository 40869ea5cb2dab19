"""The M/M/2 model of the peer comparison in SimPy 2 (Debian: python3-simpy).

Arrivals at rate 1.8, two servers at rate 1 (utilisation 0.9), first come first served; with a
patience, a job that has waited that long gives up. Finished jobs are those served plus those
that gave up, as in Waitline's list of finished jobs.
"""
import random

from SimPy.Simulation import Process, Resource, Simulation, hold, release, request

ARRIVAL_RATE = 1.8
SERVICE_RATE = 1.0


class Tally:
    def __init__(self):
        self.served = 0
        self.gave_up = 0


class Job(Process):
    def visit(self, desk, tally, patience):
        if patience is None:
            yield request, self, desk
        else:
            yield (request, self, desk), (hold, self, patience)
            if not self.acquired(desk):
                tally.gave_up += 1
                return
        yield hold, self, random.expovariate(SERVICE_RATE)
        yield release, self, desk
        tally.served += 1


class Arrivals(Process):
    def generate(self, desk, tally, patience):
        while True:
            yield hold, self, random.expovariate(ARRIVAL_RATE)
            job = Job(sim=self.sim)
            self.sim.activate(job, job.visit(desk, tally, patience))


def run(run_length, patience=None, seed=42):
    """Runs the model and returns the number of finished jobs."""
    random.seed(seed)
    sim = Simulation()
    sim.initialize()
    desk = Resource(capacity=2, sim=sim)
    tally = Tally()
    arrivals = Arrivals(sim=sim)
    sim.activate(arrivals, arrivals.generate(desk, tally, patience))
    sim.simulate(until=run_length)
    return tally.served + tally.gave_up
